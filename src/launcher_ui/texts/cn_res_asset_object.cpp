/*
 * Turns the document's lists of texts into maps and answers lookups from them. The Describe
 * methods name the fields for the engine, and the first GetText has Prepare build one map of base
 * texts and one map per language. Changes to the lists after that are not seen.
 */
#include "launcher_ui/texts/cn_res_asset_object.h"

#include "engine/scene/fields.h"

namespace Game {

void CnResAssetObject::KeyData::Describe(Engine::Fields& fields) {
    fields("key", key);
    fields("text", text);
}

void CnResAssetObject::TextData::Describe(Engine::Fields& fields) {
    fields("text", text);
    fields("transText", transText);
}

void CnResAssetObject::LanguageData::Describe(Engine::Fields& fields) {
    fields("language", language);
    fields("textList", textList);
}

void CnResAssetObject::Describe(Engine::Fields& fields) {
    fields("m_keys", m_keys);
    fields("m_languageDatas", m_languageDatas);
}

void CnResAssetObject::Prepare() {
    if (std::exchange(mPrepared, true))
        return;
    for (const KeyData& entry : m_keys)
        mDictKey[entry.key] = entry.text;
    mDictKey.erase("");  // entries without a key must not translate the empty text
    for (const LanguageData& data : m_languageDatas) {
        Texts texts;
        for (const TextData& entry : data.textList)
            texts[entry.text] = entry.transText;
        texts.erase("");
        // A second entry for a language replaces the whole earlier map; the two are not merged.
        mDictLanguage[data.language] = std::move(texts);
    }
}

// An unknown language and a key missing from a known one both fall through to the base text. A
// translation that is present but empty is returned as it is.
std::string CnResAssetObject::GetText(const std::string& key, const std::string& language) {
    Prepare();
    if (const auto texts = mDictLanguage.find(language); texts != mDictLanguage.end()) {
        if (const auto found = texts->second.find(key); found != texts->second.end())
            return found->second;
    }
    const auto base = mDictKey.find(key);
    return base == mDictKey.end() ? key : base->second;
}

}  // namespace Game

#pragma once

#include <string>
#include <vector>

#include "engine/assets/data_asset.h"
#include "support/text.h"

namespace Game {

// The launcher's text document (docs/interface.md). Of two entries for one key or language the later counts.
class CnResAssetObject final : public Engine::DataAsset {
    ENGINE_OBJECT(CnResAssetObject, Engine::DataAsset);

    struct KeyData {
        std::string key, text;
        void Describe(Engine::Fields& fields);
    };
    struct TextData {
        std::string text;  // the key that it translates
        std::string transText;
        void Describe(Engine::Fields& fields);
    };
    struct LanguageData {
        std::string language;
        std::vector<TextData> textList;
        void Describe(Engine::Fields& fields);
    };

    std::vector<KeyData> m_keys;
    std::vector<LanguageData> m_languageDatas;

    // Builds the lookups, the first time only.
    void Prepare();
    // The translation, else the base text, else the key.
    std::string GetText(const std::string& key, const std::string& language);

    void Describe(Engine::Fields& fields) override;

private:
    using Texts = Support::TextMap<std::string>;

    Texts mDictKey;
    Support::TextMap<Texts> mDictLanguage;
    bool mPrepared = false;
};

}  // namespace Game

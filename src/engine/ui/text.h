#pragma once

#include "engine/ui/action_event.h"
#include "engine/ui/graphic.h"
#include "engine/ui/keyed_lookup.h"
#include "engine/ui/text/font_data.h"

namespace Engine {

class TextUpdateCompleteEvent final : public ActionEvent {};

class Text : public Graphic {
    ENGINE_OBJECT(Text, Graphic);

    // Asked when a text is enabled that has a key and no font.
    static inline KeyedLookup GetFont;
    // Asked when a text with a LangId is read or copied from a template. None sets the empty text.
    static inline std::function<std::optional<std::string>(int id)> GetLanguage;

    std::string FontKey;
    int LangId = 0;
    // After every rebuild of its geometry.
    std::shared_ptr<TextUpdateCompleteEvent> GraphicUpdateCompletedCall =
        std::make_shared<TextUpdateCompleteEvent>();

    const std::string& GetText() const { return mText; }
    void SetText(const std::string& text) { Change(mText, text); }
    const FontData& Style() const { return mStyle; }
    void SetStyle(const FontData& style) { Change(mStyle, style); }

    // Of the last rebuild.
    int VisibleLines() const { return mVisibleLines; }
    int GeneratedFontSize() const { return mGeneratedFontSize; }  // for tests

    // What it needs to be shown whole: without wrapping, and when wrapped at its present width.
    float PreferredWidth() const;
    float PreferredHeight() const;

    void Describe(Fields& fields) override;

protected:
    void OnEnable() override;
    void OnPopulateMesh(VertexHelper& mesh) override;
    void OnGeometryUpdated() override;
    Ref<Texture> MainTexture() const override { return mAtlas; }

private:
    Vector2 PreferredSize(HorizontalWrapMode wrap) const;

    std::string mText;
    FontData mStyle;
    Ref<Texture> mAtlas;
    int mVisibleLines = 0;
    int mGeneratedFontSize = 0;
};

}  // namespace Engine

// Copying a texture into one element of a texture array, directly or by the fallback.

#include <gtest/gtest.h>

#include "asset/graphics/copy_texture_utility.h"
#include "engine/scene/object.h"
#include "tests/support/test_engine.h"
#include "tests/support/test_scripts.h"

namespace Game {
namespace {

using Engine::TextureFormat;

constexpr Engine::Color kRed{1, 0, 0, 1};
// Names the source's format first, then the array's, and has to match the logged text letter for
// letter.
constexpr const char* kMismatch = "Texture Format Do't Match-->RGB24##RGBA32";

class CopyTexture : public testing::Test, public Testing::TestEngine {
protected:
    // Both switches are static and would carry over into later tests. The destructor resets them
    // even when an assertion has ended the test early.
    ~CopyTexture() override {
        CopyTextureUtility::IsForceUseFallback = false;
        Engine::CopyTextureSupport = kCapable;
    }

    static constexpr int kCapable = 0x1F;
};

TEST_F(CopyTexture, TheFallbackIsTakenWhenForcedOrWhenTheDeviceCannotCopy) {
    struct Case {
        bool forced;
        int support;
        bool direct;
    };
    // All four combinations: only a capable device without the forced fallback copies directly.
    for (const auto [forced, support, direct] : {Case{false, kCapable, true}, Case{true, kCapable, false},
                                                 Case{false, 0, false}, Case{true, 0, false}}) {
        SCOPED_TRACE(testing::Message() << "forced " << forced << ", support " << support);
        CopyTextureUtility::IsForceUseFallback = forced;
        Engine::CopyTextureSupport = support;
        Log.Clear();

        // The fallback yields ARGB32 whatever the source is.
        for (const TextureFormat format :
             {TextureFormat::Alpha8, TextureFormat::RGB24, TextureFormat::RGBA32})
            EXPECT_EQ(CopyTextureUtility::CheckTextureFormat(format),
                      direct ? format : TextureFormat::ARGB32);

        // Only the direct copy compares the formats; it copies anyway.
        const auto source = Engine::Create<Engine::Texture2D>(2, 2, TextureFormat::RGB24);
        // One coloured pixel off the diagonal, so that a copy with x and y swapped would not pass.
        source->SetPixel(1, 0, kRed);
        const auto array = Engine::Create<Engine::Texture2DArray>(2, 2, 3, TextureFormat::RGBA32);
        // Element 2 is the last of the three; element 1 beside it must stay blank.
        CopyTextureUtility::Copy(*source, *array, 2);
        EXPECT_EQ(Log.Count(kMismatch), direct ? 1 : 0);
        EXPECT_EQ(array->GetPixel(2, 1, 0), kRed);
        EXPECT_EQ(array->GetPixel(1, 1, 0), (Engine::Color{0, 0, 0, 0}));  // only the element asked for
    }
}

// The same format is checked before and after the script sets the switch, so the change has to
// work at once. The C++ check at the end shows that the script wrote to the static itself and not
// to a value of its own; the fixture then resets it.
TEST_F(CopyTexture, ScriptsForceTheFallbackForTheWholeProcess) {
    Testing::TestScripts lua;
    ASSERT_TRUE(lua.Passes(R"lua(
        local format = Engine.TextureFormat
        assert(not CopyTextureUtility.isNotSupport)
        equal(CopyTextureUtility.CheckTextureFormat(format.RGB24), format.RGB24)
        CopyTextureUtility.IsForceUseFallback = true
        equal(CopyTextureUtility.CheckTextureFormat(format.RGB24), format.ARGB32)
    )lua"));
    EXPECT_TRUE(CopyTextureUtility::IsForceUseFallback);
}

}  // namespace
}  // namespace Game

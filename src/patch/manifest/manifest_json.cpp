#include "patch/manifest/manifest_json.h"

#include <algorithm>

#include "support/error.h"
#include "support/json.h"
#include "support/paths.h"
#include "support/text.h"

namespace Game {

using Support::FormatError;
using Support::Json;

// The JSON library's event interface, hence the names. Depths count the containers that are open.
// NOLINTBEGIN(readability-identifier-naming)
class ManifestJson::Events {
public:
    Events(ManifestJson& target, Shape shape)
        : mTarget(target),
          mShape(shape),
          mArrayDepth(shape == Shape::Entries ? 1 : 2),
          mInGroup(shape == Shape::Entries) {}

    bool null() { return mDepth > 0 || Unexpected("Null"); }
    bool boolean(bool) { return Scalar("Boolean"); }
    bool number_integer(Json::number_integer_t) { return Scalar("Integer"); }
    bool number_unsigned(Json::number_unsigned_t) { return Scalar("Integer"); }
    bool number_float(Json::number_float_t, const std::string&) { return Scalar("Float"); }
    bool binary(Json::binary_t&) { return Scalar("Bytes"); }

    bool string(std::string& text) {
        Scalar("String");
        if (mField)
            *mField = text;
        return true;
    }

    bool key(std::string& name) {
        mField = nullptr;
        if (mShape == Shape::Groups && mDepth == 1) {
            mInGroup = mTarget.IsGroup(name);
            mGroup = name;
            mField = mTarget.TopField(name);
        } else if (mInGroup && mDepth == mArrayDepth + 1) {
            mField = mTarget.EntryField(name);
        }
        return true;
    }

    bool start_object(std::size_t) {
        if (AtArray())
            Unexpected("StartObject");
        if (AtEntry())
            mTarget.BeginEntry();
        return Open();
    }

    bool start_array(std::size_t) {
        if (AtArray())
            mTarget.BeginGroup(mGroup);
        else if (AtEntry() || mDepth == 0)
            Unexpected("StartArray");
        return Open();
    }

    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool parse_error(std::size_t, const std::string&, const Json::exception& error) const {
        if (mDepth > 0 && Support::Contains(error.what(), "unexpected end of input"))
            throw FormatError("Unexpected end when reading Object.");
        throw FormatError(error.what());
    }

private:
    static constexpr int kMaxDepth = 6;

    // Whether the next value stands where an array of entries, or one entry, belongs.
    bool AtArray() const { return mInGroup && mDepth == mArrayDepth - 1; }
    bool AtEntry() const { return mInGroup && mDepth == mArrayDepth; }

    bool Scalar(const char* kind) const {
        return (mDepth > 0 && !AtArray() && !AtEntry()) || Unexpected(kind);
    }

    bool Open() {
        mField = nullptr;
        if (++mDepth > kMaxDepth)
            throw FormatError("the manifest is nested deeper than {}", kMaxDepth);
        return true;
    }

    bool Close() {
        mField = nullptr;
        --mDepth;
        return true;
    }

    static bool Unexpected(const char* kind) {
        throw FormatError("Unexpected token when converting Object: {}", kind);
    }

    ManifestJson& mTarget;
    const Shape mShape;
    const int mArrayDepth;
    bool mInGroup;
    std::string mGroup;
    std::string* mField = nullptr;  // takes the next value, if that is a text
    int mDepth = 0;
};
// NOLINTEND(readability-identifier-naming)

void ManifestJson::Read(std::string_view text, Shape shape) {
    if (text.empty())
        text = "{}";
    Events events(*this, shape);
    Json::sax_parse(text.begin(), text.end(), &events);
}

void ManifestJson::CheckSafe(std::string_view member, std::string_view text) {
    const bool hasControl = std::ranges::any_of(text, [](unsigned char c) { return c < 0x20 || c == 0x7F; });
    if (hasControl || Support::Contains(text, "<#>") || (!text.empty() && !Support::IsSafeRelativePath(text)))
        throw FormatError("the {} {:?} is not safe in a manifest", member, text);
}

}  // namespace Game

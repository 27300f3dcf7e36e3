#pragma once

// What the two manifests share: arrays of flat objects, of which only some text members count.

#include <cstddef>
#include <string>
#include <string_view>

namespace Game {

// Reads a manifest's JSON in one pass, without a document tree, and tells a subclass what it meets.
class ManifestJson {
public:
    enum class Shape {
        Entries,  // [entry, ...]
        Groups,   // {"name": [entry, ...], "other": "text", ...}
    };

    virtual ~ManifestJson() = default;

    // Readable bytes after a text that let it be read where it lies, without a copy.
    static constexpr std::size_t kRoomAfter = 64;

    // Throws FormatError. Null in place of an entry is passed over. The empty text counts as "{}".
    // `roomAfter` bytes of any value may be read after the end of the text.
    void Read(std::string_view text, Shape shape, std::size_t roomAfter = 0);

    // Throws FormatError unless the text may become part of a path, of a URL and of a line of the host's
    // download list.
    static void CheckSafe(std::string_view member, std::string_view text);

protected:
    virtual void BeginEntry() = 0;
    // Where a text member of the current entry goes; null to ignore it.
    virtual std::string* EntryField(std::string_view name) = 0;
    // After the last member of the current entry, while its texts are still at hand. May throw.
    virtual void EndEntry() {}

    // For Shape::Groups. The entries that follow BeginGroup belong to that group.
    virtual bool IsGroup(std::string_view /*name*/) const { return false; }
    virtual void BeginGroup(std::string_view /*name*/) {}
    virtual std::string* TopField(std::string_view /*name*/) { return nullptr; }

private:
    class Reader;
};

}  // namespace Game

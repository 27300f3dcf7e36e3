// Maps and lists that scripts reach in place: what a script writes is the native container's, and what
// native code writes the script reads.

#include <map>

#include "binding/registry.h"
#include "support/text.h"
#include "tests/support/test_scripts.h"

namespace {

using Binding::InPlace;

// The native side of these tests. The three static maps belong to the class and outlive any one
// script VM, while Books is part of each Shelf object, so a view of it is only good as long as its
// shelf lives.
struct Shelf : std::enable_shared_from_this<Shelf> {
    static inline Support::TextMap<int> sCounts;
    static inline std::map<std::string, std::vector<int>> sLists;
    static inline const std::map<double, std::string> sNames{{1, "one"}, {2, "two"}};

    std::vector<std::string> Books;
    // Held by its own shared pointer, so the list can outlive the shelf that handed it out.
    std::shared_ptr<std::vector<std::string>> Loose = std::make_shared<std::vector<std::string>>();
};

// InPlace takes either a pointer to the container or a function that finds it from the object. Sum
// is the contrast: it takes its map as an ordinary parameter, so it accepts a plain Lua table as
// well as a view.
void BindShelf(Binding::Registry& registry) {
    registry.Class<Shelf>("Shelf")
        .Constructor<>()
        .StaticProperty("Counts", InPlace(&Shelf::sCounts))
        .StaticProperty("Lists", InPlace(&Shelf::sLists))
        .StaticReadOnly("Names", InPlace(&Shelf::sNames))
        .Property("Books", InPlace(&Shelf::Books))
        .ReadOnly("Loose", InPlace([](Shelf& shelf) { return shelf.Loose; }))
        .StaticMethod("Sum", [](const std::map<std::string, int>& counts) {
            int sum = 0;
            for (const auto& [name, count] : counts)
                sum += count;
            return sum;
        });
}

// The maps are static, so entries left by one test would show up in the next; they are cleared on
// both sides of each test. The VM is a member, so it already exists when the constructor body runs
// and still exists when the destructor body does.
class InPlaceView : public testing::Test {
protected:
    InPlaceView() {
        Shelf::sCounts.clear();
        Shelf::sLists.clear();
    }
    ~InPlaceView() override {
        Shelf::sCounts.clear();
        Shelf::sLists.clear();
    }

    Testing::TestScripts lua{BindShelf};
};

TEST_F(InPlaceView, AMapsEntriesAreReadAndWrittenWhereNativeCodeKeepsThem) {
    Shelf::sCounts["native"] = 3;
    // Starting from native = 3, the script adds "script" and "7" and removes "native" by assigning
    // nil, which leaves two entries. Reading with a nil key gives nil, but writing with one is an
    // error.
    EXPECT_TRUE(lua.Passes(R"lua(
        local counts = Shelf.Counts
        equal({type(counts), counts.native, counts.absent, counts[nil], #counts}, {"userdata", 3, nil, nil, 1})
        counts.script = 4
        Shelf.Counts[7] = 5    -- a number key is its text, as for a parameter
        counts.native = nil
        equal({Shelf.Counts.script, counts["7"], counts.native, #Shelf.Counts}, {4, 5, nil, 2})
        fails("number expected, got string", function() counts.bad = "x" end)
        fails("string expected, got table", function() return counts[{}] end)
        fails("a key expected, got nil", function() counts[nil] = 1 end)
        equal(tostring(counts), "map<string, int>")
    )lua"));
    // Comparing the whole map also shows that the refused write to "bad" left no entry behind.
    EXPECT_EQ(Shelf::sCounts, (Support::TextMap<int>{{"script", 4}, {"7", 5}}));

    // An entry that is a list comes as a copy; assigning it again is what changes it.
    Shelf::sLists["a"] = {1, 2};
    // Here lists.a[1] = 9 changes a temporary copy that is then dropped. Assigning an empty table
    // stores an empty list; it does not remove the key as nil would.
    EXPECT_TRUE(lua.Passes(R"lua(
        local lists = Shelf.Lists
        lists.a[1] = 9
        equal(lists.a, {1, 2})
        lists.b = {3}
        lists.a = {}
    )lua"));
    EXPECT_EQ(Shelf::sLists, (std::map<std::string, std::vector<int>>{{"a", {}}, {"b", {3}}}));
}

TEST_F(InPlaceView, AWalkGivesEachEntryThatIsStillThereAndTheWholeMapCrossesAsACopy) {
    Shelf::sCounts = {{"a", 1}, {"b", 2}, {"c", 3}};
    // The first round removes c and adds d = 4, so the map ends as a = 1, b = 2, d = 4 and Sum
    // gives 7. Whether c is seen depends on the map's order, so both outcomes are accepted. In the
    // last loop false stands in for nil, because ipairs would stop at a real nil; an empty table
    // and nil both empty the map.
    EXPECT_TRUE(lua.Passes(R"lua(
        local seen, sum = {}, 0
        for name, count in Shelf.Counts() do
            seen[name] = count
            Shelf.Counts.c = nil       -- taken out before the walk reaches it, or after
            Shelf.Counts.d = 4         -- added: the walk goes by the keys it began with
        end
        assert(seen.c == nil or seen.c == 3)
        seen.c = nil
        equal(seen, {a = 1, b = 2})
        equal({Shelf.Sum(Shelf.Counts), Shelf.Sum({x = 5})}, {7, 5})
        fails("pairs", function() for _ in pairs(Shelf.Counts) do end end)

        Shelf.Counts = {x = 1, y = 2}
        equal({Shelf.Counts.x, Shelf.Counts.a, #Shelf.Counts}, {1, nil, 2})
        Shelf.Counts = Shelf.Counts   -- a view assigned to itself copies first
        equal(#Shelf.Counts, 2)
        for _, empty in ipairs({{}, false}) do
            Shelf.Counts = empty or nil
            equal(#Shelf.Counts, 0)
        end
    )lua"));
}

TEST_F(InPlaceView, AListGrowsAndShrinksAtItsEndAndNeverGetsAHole) {
    // With two books, index 3 would append but index 4 would leave a gap, so it is refused, and
    // only the last entry can be removed with nil. Reading is more lenient: an index out of range
    // or with a fraction gives nil, and only a key of the wrong type fails.
    EXPECT_TRUE(lua.Passes(R"lua(
        local shelf = Shelf()
        local books = shelf.Books
        books[1] = "a"
        books[2] = "b"
        books[3] = "c"
        books[1] = "A"
        books[3] = nil
        equal({#books, books[1], books[2], books[3], books[0], books[1.5]}, {2, "A", "b", nil, nil, nil})
        local order = {}
        for index, book in shelf.Books() do order[index] = book end
        equal(order, {"A", "b"})
        for _, case in ipairs({{4, "d", "4 is no index of a list of 2"}, {1.5, "d", "1.5 is no index"},
                               {0, "d", "0 is no index"}, {1, nil, "only the last entry of a list of 2"}}) do
            fails(case[3], function() books[case[1]] = case[2] end)
        end
        fails("number expected, got string", function() return books.first end)
        equal(tostring(books), "string[]")
        shelf.Books = {"x"}
        equal({#books, books[1]}, {1, "x"})
        books = nil
    )lua"));
}

TEST_F(InPlaceView, AViewKeepsItsOwnerAliveAndAReadOnlyOneRefusesWrites) {
    // The globals loose and books are all that is left once shelf is nil. It collects twice
    // because Lua finalises a userdata in one cycle and frees it in a later one. Names is refused
    // at both levels: writing an entry and replacing the whole map.
    EXPECT_TRUE(lua.Passes(R"lua(
        local shelf = Shelf()
        shelf.Books[1] = "kept"
        loose = shelf.Loose
        loose[1] = "loose"
        books = shelf.Books
        shelf = nil
        collectgarbage()
        collectgarbage()
        equal({books[1], loose[1], #loose}, {"kept", "loose", 1})
        fails("read-only", function() Shelf().Loose = {} end)

        local names = Shelf.Names
        equal({names[1], names[2], names[3], #names}, {"one", "two", nil, 2})
        fails("map<double, string>: scripts only read it", function() names[3] = "three" end)
        fails("read-only", function() Shelf.Names = {} end)
    )lua"));
}

}  // namespace

// What AssetBundleParser derives from the key texts. The three constants here are part of the stored format.

#include <mutex>
#include <numeric>

#include "asset/naming/asset_bundle_parser.h"
#include "asset/naming/asset_paths.h"
#include "asset/naming/subtractive_random.h"
#include "asset/settings/runtime_asset_bundle_settings.h"
#include "support/error.h"

namespace Game {
namespace {

constexpr std::string_view kKeyLabel = "lock";
constexpr std::string_view kIvLabel = "ivy";
// All of it is safe in a file name and in a URL. Without the dot, no swap can spell "..".
constexpr std::string_view kSwapAlphabet =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-$";
static_assert(kSwapAlphabet.size() == 65);

std::mutex sSwapLock;
std::optional<AssetBundleParser::ConfuseCharDict> sSwapTable;

AssetBundleParser::ConfuseCharDict MakeSwapTable(const EncryptKeys& keys) {
    int seed = 0;
    for (const bool isIv : {false, true}) {
        const auto block = AssetBundleParser::GetAESKey(keys, isIv);
        seed = std::accumulate(block.begin(), block.end(), seed);
    }
    SubtractiveRandom random(seed);

    AssetBundleParser::ConfuseCharDict table{};
    for (std::size_t byte = 0; byte < table.size(); ++byte)
        table[byte] = static_cast<char>(byte);
    std::string left(kSwapAlphabet);
    while (left.size() > 1) {
        const char first = left.front();
        left.erase(0, 1);
        // The draw never reaches the last character. Stored names rely on that.
        const int drawn = random.Next(0, static_cast<int>(left.size()) - 1);
        std::swap(table[first], table[left[drawn]]);
        left.erase(drawn, 1);
    }
    return table;
}

}  // namespace

AssetBundleParser::ConfuseCharDict AssetBundleParser::GetConfuseCharDict(const EncryptKeys& keys) {
    const std::lock_guard lock(sSwapLock);
    if (!sSwapTable)
        sSwapTable = MakeSwapTable(keys);
    return *sSwapTable;
}

void AssetBundleParser::ForgetConfuseCharDict() {
    const std::lock_guard lock(sSwapLock);
    sSwapTable.reset();
}

// Deriving costs less than a look into a locked cache would, so there is none.
AssetBundleParser::AesBlock AssetBundleParser::GetAESKey(const EncryptKeys& keys, bool isIv) {
    if (!keys.key1 || !keys.key2)
        throw Support::NullError("the archive settings have no key text {}", keys.key1 ? 2 : 1);
    return GetBytes(*keys.key1, AssetPaths::GetPathAsciiCount(*keys.key2) +
                                    AssetPaths::GetPathAsciiCount(isIv ? kIvLabel : kKeyLabel));
}

AssetBundleParser::AesBlock AssetBundleParser::GetBytes(std::string_view encryptKey, int num) {
    const std::string digits = std::to_string(num);
    AesBlock block{};
    for (std::size_t i = 0; i < block.size(); ++i) {
        const std::size_t at = i / 3 % digits.size();
        const int phases[] = {digits[at], digits[at] ^ digits.back(), digits[digits.size() - 1 - at]};
        block[i] = static_cast<std::uint8_t>(phases[i % 3] ^ (i < encryptKey.size() ? encryptKey[i] : 0));
    }
    return block;
}

std::string AssetBundleParser::GetEncryptKey1(std::optional<AssetBundleLocationType> locationType) {
    return RuntimeAssetBundleSettings::GetEncryptKey(locationType).key1.value_or("");
}

std::string AssetBundleParser::GetEncryptKey2(std::optional<AssetBundleLocationType> locationType) {
    return RuntimeAssetBundleSettings::GetEncryptKey(locationType).key2.value_or("");
}

}  // namespace Game

#pragma once

#include <string>
#include <vector>

#include "asset/asset_manager.h"
#include "support/error.h"
#include "support/text.h"

namespace Game {

// Reads the tokens of an assembler entry or a material property, which come from content and may be wrong.
class Tokens {
public:
    explicit Tokens(const std::vector<std::string>& tokens) : mTokens(tokens) {}

    std::size_t Count() const { return mTokens.size(); }

    // All of these throw RangeError beyond the last token.
    const std::string& Text(std::size_t index) const {
        if (index >= mTokens.size())
            throw Support::RangeError("there is no token {} among {}", index, mTokens.size());
        return mTokens[index];
    }

    // Throws FormatError for a token that is no such number.
    template <class T = float>
    T Number(std::size_t index) const {
        if (const std::optional<T> number = Support::ParseNumber<T>(Text(index)))
            return *number;
        throw Support::FormatError("the token \"{}\" is not a number", Text(index));
    }

    // The pooled object of that key; none when it is missing or of another kind.
    template <class T>
    Engine::Ref<T> Object(std::size_t index) const {
        return Engine::Cast<T>(AssetManager::GetAssemblyObject(Text(index)));
    }

private:
    const std::vector<std::string>& mTokens;
};

}  // namespace Game

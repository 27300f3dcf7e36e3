/*
 * Writes bytes as hexadecimal text and raises the error of a ByteReader that runs out of data.
 */
#include "support/bytes.h"

#include "support/error.h"

namespace Support {

std::string ToHex(ByteView bytes, LetterCase letters) {
    const char* digits = letters == LetterCase::Upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const std::uint8_t byte : bytes) {
        // The high half comes first: 0x3C gives '3' and then 'C', or 'c' in lower case.
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

void ByteReader::ThrowCutShort(std::size_t wanted) const {
    throw FormatError("the data is cut short: {} bytes are needed and {} are left", wanted, mRest.size());
}

}  // namespace Support

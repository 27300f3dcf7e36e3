// Stands in for libFuzzer in ordinary builds: feeds every file of a corpus folder to the target once.

#include <cstdint>
#include <filesystem>

#include <fmt/format.h>

#include "support/files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    int played = 0;
    for (int i = 1; i < argc; ++i) {
        for (const auto& entry : std::filesystem::directory_iterator(argv[i])) {
            const Support::Bytes input = Support::ReadFile(entry.path());
            LLVMFuzzerTestOneInput(input.data(), input.size());
            ++played;
        }
    }
    fmt::print("played {} inputs\n", played);
    return played > 0 ? 0 : 1;
}

// Input "overflow" overflows a signed integer (undefined behaviour); input "heap" reads past a
// heap block. Run with either, the program must be stopped by a sanitizer.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 8 && std::memcmp(data, "overflow", 8) == 0) {
        volatile int big = 0x7FFFFFF0;
        volatile int more = static_cast<int>(size) * 4;
        std::printf("%d\n", big + more);
    } else if (size == 4 && std::memcmp(data, "heap", 4) == 0) {
        std::vector<uint8_t> block(data, data + size);
        volatile const uint8_t* at = block.data();
        std::printf("%d\n", at[size]);
    }
    return 0;
}

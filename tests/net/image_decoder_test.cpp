// The image decoder on sound, damaged and hostile bytes.
#include <atomic>
#include <optional>
#include <random>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's allocation hooks (its header is not installed for every compiler).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onAllocation)(const volatile void*,
                                                                              std::size_t),
                                                         void (*onFree)(const volatile void*));
#endif

#include <gtest/gtest.h>
#include <zlib.h>

#include "engine/net/native_image_decoder.hpp"

#include "tests/net/test_images.hpp"

namespace sb {
namespace {

// Each call makes a new decoder, so no case can be affected by the one before it. The decoder gets
// a pointer and a length into the caller's string, which therefore has to live until the call
// returns.
ImageDecodeResult decode(const std::string& bytes) {
    return makeNativeImageDecoder()->decode(
        {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

TEST(ImageDecoder, DecodesJpegAndPngIntoRgbaPixels) {
    ImageDecodeResult png = decode(test::encodePng(12, 5));
    ASSERT_TRUE(png.image) << png.error;
    EXPECT_EQ(png.image->width, 12);
    EXPECT_EQ(png.image->height, 5);
    ASSERT_EQ(png.image->rgba.size(), 12u * 5u * 4u);
    // Pixels lie row by row from the top, four bytes each with no padding, so pixel (7, 3) starts
    // at byte (3 * 12 + 7) * 4 = 172. Its expected values are 112, 48, 200 and 255.
    const std::uint8_t* p = &png.image->rgba[(3 * 12 + 7) * 4];  // pixel (7, 3)
    EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{7 * 16, 3 * 16, 200, 255}));

    ImageDecodeResult jpeg = decode(test::encodeJpeg(16, 8, 220, 30, 40));
    ASSERT_TRUE(jpeg.image) << jpeg.error;
    EXPECT_EQ(jpeg.image->width, 16);
    EXPECT_EQ(jpeg.image->height, 8);
    const std::uint8_t* q = &jpeg.image->rgba[(5 * 16 + 9) * 4];
    // JPEG is lossy, so the colours may be off by up to 4. Alpha is compared exactly, because the
    // format carries none and the decoder has to fill in 255.
    EXPECT_NEAR(q[0], 220, 4);
    EXPECT_NEAR(q[1], 30, 4);
    EXPECT_NEAR(q[2], 40, 4);
    EXPECT_EQ(q[3], 255);
}

TEST(ImageDecoder, DamagedOrForeignBytesGiveAnErrorText) {
    const std::string png = test::encodePng(40, 40);
    const std::string jpeg = test::encodeJpeg(64, 64, 10, 200, 10);
    std::string pngBadPixels = png;
    // XOR with a nonzero value is certain to change each of the 16 bytes, which writing a fixed
    // value would not be.
    for (size_t i = png.size() / 2; i < png.size() / 2 + 16; ++i)
        pngBadPixels[i] = static_cast<char>(pngBadPixels[i] ^ 0x5a);
    std::string hugePng = png;  // the header claims 100000 x 100000 pixels
    // 0x000186A0 is 100000, high byte first as PNG stores it. Width sits at byte 16, after the
    // 8-byte signature and the chunk's 4-byte length and 4-byte type; height follows at 20.
    const char side[4] = {0x00, 0x01, static_cast<char>(0x86), static_cast<char>(0xA0)};
    hugePng.replace(16, 4, side, 4);
    hugePng.replace(20, 4, side, 4);
    // The checksum covers the type and the 13 header bytes, 17 in all from byte 12, and is stored
    // right after them at byte 29. It is computed again so that the picture is refused for its
    // size and not for a wrong checksum.
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(hugePng.data() + 12), 17);
    for (int i = 0; i < 4; ++i)
        hugePng[static_cast<size_t>(29 + i)] = static_cast<char>((crc >> (24 - 8 * i)) & 0xFF);
    // The fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string noise(4096, '\0');
    for (char& c : noise) c = static_cast<char>(random());

    // The cuts follow the PNG layout: 8 bytes are the signature alone, and 33 are the signature
    // plus the complete 25-byte header chunk.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"text", "<html>not found</html>"},
        {"noise", noise},
        {"jpeg magic then noise", "\xFF\xD8\xFF" + noise},
        {"png magic then noise", png.substr(0, 8) + noise},
        {"jpeg cut in half", jpeg.substr(0, jpeg.size() / 2)},
        {"jpeg header only", jpeg.substr(0, 200)},
        {"png cut in half", png.substr(0, png.size() / 2)},
        {"png header only", png.substr(0, 33)},
        {"png with damaged pixels", pngBadPixels},
        {"png too large", hugePng},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        ImageDecodeResult r = decode(bytes);
        EXPECT_FALSE(r.image);
        EXPECT_FALSE(r.error.empty());
    }
    // The loop accepts any error text, so the reason for refusing the huge picture is checked
    // separately here.
    EXPECT_NE(decode(hugePng).error.find("100000x100000 pixels is larger than allowed"), std::string::npos)
        << decode(hugePng).error;
}

// The largest single allocation while `work` runs, where the sanitizers' allocator can tell.
template <class Work>
std::optional<std::size_t> largestAllocationDuring(Work work) {
#if defined(__SANITIZE_ADDRESS__)
    // The hooks are plain function pointers and cannot capture, so they reach this value through
    // static storage. It is atomic because an allocation may come from any thread.
    static std::atomic<std::size_t> largest{0};
    // Being static, this installs the hooks once, on the first call, and later calls reuse them. A
    // result of zero means they could not be installed.
    static const bool hooked = __sanitizer_install_malloc_and_free_hooks(
                                   [](const volatile void*, std::size_t size) {
                                       if (size > largest.load()) largest.store(size);
                                   },
                                   [](const volatile void*) {}) != 0;
    // Reset directly before the work, so that earlier allocations do not count.
    largest = 0;
    work();
    if (hooked) return largest.load();
    return std::nullopt;
#else
    // The work still runs without the sanitizer, since the caller checks its result as well.
    work();
    return std::nullopt;
#endif
}

// 47 bytes: the signature, a 1x1 header, and a chunk that claims 2 GB of data and holds 6 bytes.
std::string pngClaimingAHugeChunk(const std::string& type) {
    std::string bytes = test::encodePng(1, 1).substr(0, 33);
    // The length 0x7fffffff is 2147483647. With 33 bytes before it, then 4 of length, 4 of type
    // and 6 of data, the total is 47.
    bytes += std::string("\x7f\xff\xff\xff", 4) + type + std::string(6, '\0');
    return bytes;
}

TEST(ImageDecoder, AChunkClaimingMoreThanTheBytesHoldIsRefusedBeforeAnyAllocationOfThatSize) {
    for (const std::string type : {"tEXt", "zTXt", "iTXt", "eXIf", "sPLT", "iCCP", "IDAT", "abCd"}) {
        SCOPED_TRACE(type);
        const std::string bytes = pngClaimingAHugeChunk(type);
        ASSERT_EQ(bytes.size(), 47u);
        ImageDecodeResult r;
        const std::optional<std::size_t> largest = largestAllocationDuring([&] { r = decode(bytes); });
        EXPECT_FALSE(r.image);
        EXPECT_NE(r.error.find("claims 2147483647 bytes of data, but only 6 bytes follow"), std::string::npos)
            << r.error;
        // Where allocations were measured, none may reach 1 MiB, far below the 2 GB claimed.
        if (largest) {
            EXPECT_LT(*largest, std::size_t{1} << 20);
        }
    }
    // One byte over the limit is the smallest input refused for its length. Zeros are no picture
    // anyway, so only the error text shows that the limit was the reason.
    const std::string tooManyBytes(ImageDecoder::kMaxBytes + 1, '\0');
    EXPECT_NE(decode(tooManyBytes).error.find("bytes is larger than the"), std::string::npos);
}

}  // namespace
}  // namespace sb

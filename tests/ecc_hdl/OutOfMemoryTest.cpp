// A generation on a machine whose memory runs out: the run fails like any
// other, with the file whose text did not fit unwritten, and never ends the
// program. The memory is made to run out by this binary's own operator new,
// which refuses any single request above a limit while a test arms it.
#include "ecc_hdl/Emitters.h"

#include "EmitterTestSupport.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

namespace {

std::size_t gLargestGranted = 0;
bool gArmed = false;

}  // namespace

void* operator new(std::size_t size)
{
    if (gArmed && size > gLargestGranted)
        throw std::bad_alloc();
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

namespace fs = std::filesystem;

// Requests above `bytes` fail for the life of the object.
class ScopedMemoryLimit {
public:
    explicit ScopedMemoryLimit(std::size_t bytes)
    {
        gLargestGranted = bytes;
        gArmed = true;
    }
    ~ScopedMemoryLimit() { gArmed = false; }
};

using OutOfMemoryTest = emitter_test::EmitterTest;

TEST_F(OutOfMemoryTest, ATextThatCannotGrowIsDroppedAndItsFileNotWritten)
{
    WriteWholeFile(dir / "x.v", "old");
    const std::string piece(2 << 20, 'p');
    const int before = OutFileWriteFailures(OutFileFault::OutOfMemory);
    OutFileHandle h = OutFileOpen("x.v", "w");
    OutFilePrintf(h, "start ");
    {
        ScopedMemoryLimit limit(1 << 20);
        OutFileWrite(h, piece.data(), piece.size());
    }
    // Nothing after the loss brings back a text with a hole in it.
    OutFilePrintf(h, "more");
    EXPECT_NE(OutFileClose(h), 0);
    EXPECT_EQ(ReadWholeFile(dir / "x.v"), "old");
    EXPECT_EQ(OutFileWriteFailures(OutFileFault::OutOfMemory), before + 1);
    EXPECT_EQ(progress.text,
              "<br>...writing " + dir / "x.v" + " <i>failed: not enough memory for its text</i>\n");

    // The slot is whole again once it is opened anew.
    gOutFileCount = 0;
    h = OutFileOpen("x.v", "w");
    OutFilePrintf(h, "new");
    EXPECT_EQ(OutFileClose(h), 0);
    EXPECT_EQ(ReadWholeFile(dir / "x.v"), "new");
}

// The limit decides which allocation fails first: the deep core's golden
// model, or something of the run before any text is large.
TEST_F(OutOfMemoryTest, AGenerationWithoutTheMemoryFailsAndReturns)
{
    const struct {
        const char* what;
        std::size_t limit;
        bool monitorWritten;
    } cases[] = {
        {"the golden model's text", 4 << 20, true},
        {"any allocation at all", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir out;
        env.params["WorkDirectory"] = out.Path() + "/";
        gOutFileCount = 0;
        gEdacConfig = emitter_test::MakeConfig(64, "vhdl");
        gEdacConfig.RAM_DEPTH = 131072;
        const int before = OutFileWriteFailures(OutFileFault::OutOfMemory);
        int result;
        {
            ScopedMemoryLimit limit(c.limit);
            result = generate_rtl();
        }
        EXPECT_EQ(result, 1);
        EXPECT_EQ(OutFileWriteFailures(OutFileFault::OutOfMemory), before + 1);
        EXPECT_FALSE(fs::exists(out / "core1_edac_bhv_auto.vhd"));
        EXPECT_EQ(fs::exists(out / "hamming.mon"), c.monitorWritten);
    }
}

}  // namespace

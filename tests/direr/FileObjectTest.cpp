#include <cstring>
#include <new>
#include <vector>

#include "FileObjectFixture.h"
#include "direr/direr3/Thread.h"

namespace {

using Ormix::Direr::CFile;
using Ormix::Direr::CLfsFile;

const char tenBytes[] = "0123456789";

TYPED_TEST_SUITE(FileObjectTest, FileClasses, FileClassNames);

struct ModeCase {
    unsigned int flags;
    const char* cfileMode;
    const char* lfsMode;
};

TYPED_TEST(FileObjectTest, OpenHandsTheBackEndTheModeOfItsFlags)
{
    const ModeCase cases[] = {
        {CFile::accessRead, "rb", "rb"},
        {CFile::accessRead | CFile::createFile | CFile::keepContent, "rb", "rb"},
        {CFile::accessWrite, "wb", "wb"},
        {CFile::accessWrite | CFile::createFile, "wb", "wb"},
        {CFile::accessWrite | CFile::keepContent, "ab", "ab"},
        {CFile::accessWrite | CFile::createFile | CFile::keepContent, "ab", "ab"},
        {CFile::accessReadWrite, "rb+", "rb+"},
        {CFile::accessReadWrite | CFile::keepContent, "rb+", "rb+"},
        {CFile::accessReadWrite | CFile::createFile, "wb+", "wb+"},
        {CFile::accessReadWrite | CFile::createFile | CFile::keepContent, "ab+", "ab+"},
        {CFile::accessRead | CFile::noInherit, "rbe", "rbe"},
        {CFile::accessRead | CFile::noInherit | CFile::directHint, "rbed", "rbe"},
        {CFile::accessWrite | CFile::directHint, "wbd", "wb"},
        {CFile::accessReadWrite | CFile::createFile | CFile::keepContent | CFile::noInherit | CFile::directHint,
         "ab+ed", "ab+e"},
        {CFile::accessRead | 0x40 | 0x100000, "rb", "rb"},
    };
    const bool isCFile = std::is_same<TypeParam, CFile>::value;
    for (const ModeCase& c : cases) {
        this->makeFile("f", tenBytes);
        TypeParam file;
        EXPECT_TRUE(file.open(this->hooked("f").c_str(), c.flags)) << c.flags;
        ASSERT_FALSE(this->fs.modes.empty());
        EXPECT_EQ(this->fs.modes.back(), isCFile ? c.cfileMode : c.lfsMode) << std::hex << c.flags;
    }
}

TYPED_TEST(FileObjectTest, InvalidAccessValueIsRefusedWithItsErrorLine)
{
    for (unsigned int access = 3; access <= 15; ++access) {
        for (unsigned int extra : {0u, static_cast<unsigned>(CFile::noInherit | CFile::createFile)}) {
            const unsigned int flags = access | extra;
            TypeParam file;
            EXPECT_FALSE(file.open(this->hooked("never").c_str(), flags));
            EXPECT_FALSE(file.isOpen());
            EXPECT_TRUE(this->logged("error ", this->format("this:%p %s::open() dwFlags:%d is invalid\n",
                                                            static_cast<void*>(&file), this->name(), flags)))
                << flags;
        }
    }
    EXPECT_TRUE(this->fs.modes.empty());
    EXPECT_FALSE(this->exists("never"));
}

TYPED_TEST(FileObjectTest, OpenSetsLengthFromTheFileUnlessItIsCreated)
{
    struct {
        unsigned int flags;
        unsigned int length;
        const char* contentAfter;
    } cases[] = {
        {CFile::accessRead, 10, tenBytes},
        {CFile::accessReadWrite, 10, tenBytes},
        {CFile::accessWrite | CFile::keepContent, 10, tenBytes},
        {CFile::accessReadWrite | CFile::createFile | CFile::keepContent, 10, tenBytes},
        {CFile::accessReadWrite | CFile::createFile, 0, ""},
    };
    for (const auto& c : cases) {
        this->makeFile("f", tenBytes);
        TypeParam file;
        ASSERT_TRUE(file.open(this->hooked("f").c_str(), c.flags));
        EXPECT_EQ(file.getLength(), c.length) << c.flags;
        EXPECT_EQ(file.getPosition(), 0u);
        file.close();
        EXPECT_EQ(this->contentOf("f"), c.contentAfter) << c.flags;
    }
}

TYPED_TEST(FileObjectTest, MissingFileOpensOnlyForWriting)
{
    TypeParam file;
    EXPECT_FALSE(file.open(this->hooked("absent").c_str(), CFile::accessRead));
    EXPECT_FALSE(file.isOpen());
    EXPECT_FALSE(this->exists("absent"));
    EXPECT_TRUE(file.open(this->hooked("absent").c_str(), CFile::accessWrite));
    EXPECT_TRUE(file.isOpen());
    EXPECT_EQ(file.getLength(), 0u);
    file.close();
    EXPECT_TRUE(this->exists("absent"));
    EXPECT_TRUE(this->log.lines().empty());
}

TYPED_TEST(FileObjectTest, SecondOpenClosesTheFirstEvenWhenItFails)
{
    this->makeFile("a", tenBytes);
    this->makeFile("b", "bb");
    TypeParam file;
    ASSERT_NE(file.load(this->hooked("a").c_str()), nullptr);
    ASSERT_TRUE(file.open(this->hooked("b").c_str(), CFile::accessRead));
    EXPECT_EQ(this->fs.openStreams, 1);
    EXPECT_EQ(file.getLength(), 2u);

    // The buffer of the first load went with it: loading again reads the path given.
    unsigned char* reloaded = file.load(this->hooked("b").c_str());
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(reloaded), 2), "bb");

    EXPECT_FALSE(file.open(this->hooked("absent").c_str(), CFile::accessRead));
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(this->fs.openStreams, 0);
}

TYPED_TEST(FileObjectTest, LoadKeepsTheWholeFileUntilUnload)
{
    this->makeFile("ten", tenBytes);
    this->makeFile("other", "other");
    TypeParam file;
    unsigned char* buffer = file.load(this->hooked("ten").c_str());
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 10), tenBytes);
    EXPECT_TRUE(file.isOpen());
    EXPECT_EQ(file.getLength(), 10u);
    EXPECT_EQ(this->fs.readRequests, std::vector<size_t>({10}));

    const size_t opens = this->fs.modes.size();
    EXPECT_EQ(file.load(this->hooked("other").c_str()), buffer);
    EXPECT_EQ(this->fs.modes.size(), opens);

    file.unload();
    EXPECT_FALSE(file.isOpen());
    unsigned char* other = file.load(this->hooked("other").c_str());
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(other), 5), "other");
    EXPECT_EQ(this->fs.modes.back(), "rb");
}

TYPED_TEST(FileObjectTest, LoadOfEmptyOrMissingFileGivesNull)
{
    this->makeFile("empty", "");
    TypeParam file;
    EXPECT_EQ(file.load(this->hooked("empty").c_str()), nullptr);
    EXPECT_TRUE(file.isOpen());
    EXPECT_EQ(file.load(this->hooked("absent").c_str()), nullptr);
    EXPECT_FALSE(file.isOpen());
    EXPECT_TRUE(this->log.lines().empty());
}

TYPED_TEST(FileObjectTest, ShortLoadRunsTheDiagnosticLogsAndEndsClosed)
{
    this->makeFile("ten", tenBytes);
    this->fs.readBudget = 6;
    TypeParam file;
    {
        FileTest::ScopedLogLevel trace(Ormix::Direr::logLevelTrace);
        EXPECT_EQ(file.load(this->hooked("ten").c_str()), nullptr);
    }

    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(this->fs.openStreams, 0);
    EXPECT_TRUE(this->logged("trace ", this->format("ls -lh /proc/%d/fd/",
                                                    static_cast<int>(Ormix::Direr::CThread::queryCurrentThreadId()))));
    const char* pattern = std::is_same<TypeParam, CFile>::value ? "this:%p CFile::load() length:10, ret:6, errmsg:"
                                                                : "this:%p CLfsFile::load() length:10, ret:6, errmsg:";
    EXPECT_TRUE(this->logged("warn ", this->format(pattern, static_cast<void*>(&file))));
}

TYPED_TEST(FileObjectTest, ClosedObjectAnswersWithoutTouchingTheBackEnd)
{
    this->makeFile("f", tenBytes);
    TypeParam fresh;
    TypeParam closed;
    ASSERT_TRUE(closed.open(this->hooked("f").c_str(), CFile::accessReadWrite));
    closed.close();
    for (TypeParam* file : {&fresh, &closed}) {
        char buffer[16] = {};
        EXPECT_FALSE(file->isOpen());
        EXPECT_EQ(file->read(buffer, sizeof(buffer)), -1);
        EXPECT_EQ(file->write(buffer, sizeof(buffer)), -1);
        EXPECT_EQ(file->fdTransfer(0, 16), -1);
        EXPECT_EQ(file->seek(4, 0), 0u);
        EXPECT_EQ(file->getPosition(), 0u);
        EXPECT_EQ(file->getLength(), 0u);
        EXPECT_EQ(file->puts("text"), 0);
        EXPECT_EQ(file->gets(buffer, sizeof(buffer)), nullptr);
        file->flush();
        file->close();
        file->unload();
        EXPECT_FALSE(file->setvbuf(nullptr, _IOFBF, 512));
    }
    EXPECT_EQ(this->fs.modes.size(), 1u);
    EXPECT_EQ(this->fs.seekCalls, 0);
    EXPECT_EQ(this->log.lines().size(), 2u);
    EXPECT_TRUE(this->logged("warn ", "CFile::setvbuf failed, file has not been opened!\n"));
}

TYPED_TEST(FileObjectTest, SeekSkipsTheBackEndWhenNothingMoves)
{
    this->makeFile("ten", tenBytes);
    TypeParam file;
    ASSERT_TRUE(file.open(this->hooked("ten").c_str(), CFile::accessRead));
    struct {
        int offset;
        int origin;
        unsigned int position;
        int backEndCalls;
    } steps[] = {
        {0, 1, 0, 0}, {0, 2, 10, 1}, {0, 2, 10, 1}, {5, 0, 5, 1}, {5, 0, 5, 0}, {0, 1, 5, 0},
        {2, 1, 7, 1}, {-3, 2, 7, 1}, {-4, 1, 3, 1}, {1, 3, 0, 0},
    };
    for (const auto& step : steps) {
        const int before = this->fs.seekCalls;
        EXPECT_EQ(file.seek(step.offset, step.origin), step.position) << step.offset << "," << step.origin;
        EXPECT_EQ(this->fs.seekCalls - before, step.backEndCalls) << step.offset << "," << step.origin;
    }
    EXPECT_EQ(file.getPosition(), 3u) << "an unknown origin moves nothing";
}

TYPED_TEST(FileObjectTest, PositionAndLengthFollowWritesSeeksAndPuts)
{
    TypeParam file;
    ASSERT_TRUE(file.open(this->hooked("new").c_str(),
                          CFile::accessReadWrite | CFile::createFile));
    const std::string hundred(100, 'x');
    EXPECT_EQ(file.write(hundred.data(), hundred.size()), 100);
    EXPECT_EQ(file.getPosition(), 100u);
    EXPECT_EQ(file.getLength(), 100u);

    EXPECT_EQ(file.seek(10, 0), 10u);
    EXPECT_EQ(file.write("yyyyy", 5), 5);
    EXPECT_EQ(file.getPosition(), 15u);
    EXPECT_EQ(file.getLength(), 100u);

    EXPECT_GE(file.puts("abc"), 0);
    EXPECT_EQ(file.getPosition(), 18u);
    EXPECT_EQ(file.getLength(), 100u);

    // A failed puts keeps the position but still raises the length to it.
    EXPECT_EQ(file.seek(200, 0), 200u);
    EXPECT_EQ(file.getLength(), 100u);
    this->fs.failPuts = true;
    EXPECT_EQ(file.puts("zzz"), -1);
    EXPECT_EQ(file.getPosition(), 200u);
    EXPECT_EQ(file.getLength(), 200u);

    file.flush();
    EXPECT_EQ(file.getPosition(), 200u);
    file.close();
    EXPECT_EQ(this->contentOf("new"), std::string(10, 'x') + "yyyyyabc" + std::string(82, 'x'));
}

struct DirectionCase {
    const char* name;
    bool writeFirst;
    int origin;  // of the seek to the current position
};

// Write then read, or read then write, on one update stream with a seek to the current position
// between them; reads what the second step read and leaves the file's bytes on disk.
template <class Read, class Write, class Seek>
std::string changeDirection(const DirectionCase& c, Read read, Write write, Seek seek)
{
    char buffer[8] = {};
    if (c.writeFirst) {
        write("ABC", 3);
        seek(c.origin == SEEK_SET ? 3 : 0, c.origin);
        read(buffer, 4);
    } else {
        read(buffer, 4);
        seek(c.origin == SEEK_SET ? 4 : 0, c.origin);
        write("XY", 2);
    }
    return std::string(buffer, sizeof(buffer));
}

TYPED_TEST(FileObjectTest, SeekBetweenWriteAndReadReachesTheRuntime)
{
    const char twenty[] = "0123456789abcdefghij";
    const DirectionCase cases[] = {
        {"write, seek(0, 1), read", true, SEEK_CUR},
        {"write, seek(3, 0), read", true, SEEK_SET},
        {"read, seek(0, 1), write", false, SEEK_CUR},
        {"read, seek(4, 0), write", false, SEEK_SET},
    };
    for (const DirectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        this->makeFile("object", twenty);
        std::string objectRead;
        {
            TypeParam file;
            ASSERT_TRUE(file.open(this->hooked("object").c_str(), CFile::accessReadWrite));
            objectRead = changeDirection(
                c, [&](char* buffer, size_t count) { file.read(buffer, count); },
                [&](const char* buffer, size_t count) { file.write(buffer, count); },
                [&](int offset, int origin) { file.seek(offset, origin); });
        }
        this->makeFile("runtime", twenty);
        FILE* stream = std::fopen(this->fs.realPath("runtime").c_str(), "rb+");
        ASSERT_NE(stream, nullptr);
        const std::string runtimeRead = changeDirection(
            c, [&](char* buffer, size_t count) { std::fread(buffer, 1, count, stream); },
            [&](const char* buffer, size_t count) { std::fwrite(buffer, 1, count, stream); },
            [&](int offset, int origin) { std::fseek(stream, offset, origin); });
        std::fclose(stream);
        EXPECT_EQ(objectRead, runtimeRead);
        EXPECT_EQ(this->contentOf("object"), this->contentOf("runtime"));
    }
}

TYPED_TEST(FileObjectTest, GetsAdvancesByTheLineItRead)
{
    this->makeFile("lines", "first\nsecond");
    TypeParam file;
    ASSERT_TRUE(file.open(this->hooked("lines").c_str(), CFile::accessRead));
    char buffer[32];
    EXPECT_EQ(file.gets(buffer, sizeof(buffer)), buffer);
    EXPECT_STREQ(buffer, "first\n");
    EXPECT_EQ(file.getPosition(), 6u);
    EXPECT_EQ(file.gets(buffer, sizeof(buffer)), buffer);
    EXPECT_EQ(file.getPosition(), 12u);
    EXPECT_EQ(file.gets(buffer, sizeof(buffer)), nullptr);
    EXPECT_EQ(file.getPosition(), 12u);
    EXPECT_EQ(file.getLength(), 12u);
}

TYPED_TEST(FileObjectTest, ArgumentsTheRuntimeWouldFaultOnAreRefused)
{
    this->makeFile("f", tenBytes);
    TypeParam file;
    ASSERT_TRUE(file.open(this->hooked("f").c_str(), CFile::accessReadWrite));
    char buffer[8];
    EXPECT_EQ(file.read(nullptr, 4), -1);
    EXPECT_EQ(file.write(nullptr, 4), -1);
    EXPECT_EQ(file.gets(nullptr, 8), nullptr);
    EXPECT_EQ(file.gets(buffer, 0), nullptr);
    EXPECT_EQ(file.gets(buffer, -1), nullptr);
    EXPECT_EQ(file.puts(nullptr), -1);
    EXPECT_TRUE(this->fs.readRequests.empty());
    EXPECT_TRUE(this->fs.getsSizes.empty());
    EXPECT_EQ(file.getPosition(), 0u);
    EXPECT_EQ(file.read(nullptr, 0), 0);
}

TYPED_TEST(FileObjectTest, FdTransferAdvancesByWhatTheBackEndMoved)
{
    TypeParam viaDefault;
    ASSERT_TRUE(viaDefault.open(this->fs.realPath("plain").c_str(), CFile::accessReadWrite | CFile::createFile));
    EXPECT_EQ(viaDefault.fdTransfer(0, 16), -1);
    EXPECT_EQ(viaDefault.getPosition(), 0u);
    EXPECT_EQ(viaDefault.getLength(), 0u);

    TypeParam file;
    ASSERT_TRUE(file.open(this->hooked("f").c_str(),
                          CFile::accessReadWrite | CFile::createFile));
    for (int64_t nothing : {0, -3}) {
        this->fs.transferResult = nothing;
        EXPECT_EQ(file.fdTransfer(1, 16), nothing);
        EXPECT_EQ(file.getPosition(), 0u);
    }
    this->fs.transferResult = 7;
    EXPECT_EQ(file.fdTransfer(1, 16), 7);
    EXPECT_EQ(file.getPosition(), 7u);
    EXPECT_EQ(file.getLength(), 7u);
}

TYPED_TEST(FileObjectTest, SetvbufChangesTheOpenStreamsBuffering)
{
    this->makeFile("f", tenBytes);
    TypeParam file;
    ASSERT_TRUE(file.open(this->hooked("f").c_str(), CFile::accessRead));
    EXPECT_TRUE(file.setvbuf(nullptr, _IONBF, 0));
    char buffer[4];
    EXPECT_EQ(file.read(buffer, 4), 4);
    EXPECT_FALSE(file.setvbuf(nullptr, 12345, 512));
    EXPECT_TRUE(this->logged("warn ", "CFile::setvbuf failed\n"));

    // Unbuffered, a written byte is on disk before any flush.
    TypeParam unbuffered;
    ASSERT_TRUE(unbuffered.open(this->hooked("g").c_str(), CFile::accessWrite));
    EXPECT_TRUE(unbuffered.setvbuf(nullptr, _IONBF, 0));
    EXPECT_EQ(unbuffered.write("z", 1), 1);
    EXPECT_EQ(this->contentOf("g"), "z");
}

TYPED_TEST(FileObjectTest, UnsupportedOperationsFailInEveryState)
{
    this->makeFile("f", tenBytes);
    TypeParam file;
    const std::string fallocateText = this->format("this platform %s::fallocate not support.\n", this->name());
    const std::string fstatText = this->format("this platform %s::fstat not support.\n", this->name());
    for (int state = 0; state < 3; ++state) {
        if (state == 1) {
            ASSERT_TRUE(file.open(this->hooked("f").c_str(), CFile::accessRead));
        } else if (state == 2) {
            ASSERT_NE(file.load(this->hooked("f").c_str()), nullptr);
        }
        const size_t before = this->log.lines().size();
        EXPECT_FALSE(file.fallocate(0, 100));
        EXPECT_FALSE(file.fstat(nullptr));
        EXPECT_FALSE(file.reserved1());
        EXPECT_FALSE(file.reserved2());
        const std::vector<std::string> lines = this->log.lines();
        ASSERT_EQ(lines.size(), before + 2) << state;
        EXPECT_NE(lines[before].find("error "), std::string::npos);
        EXPECT_NE(lines[before].find(fallocateText), std::string::npos);
        EXPECT_NE(lines[before + 1].find(fstatText), std::string::npos);
    }
}

// Counts the calls that the object's own operations make through the virtual table.
template <class Base>
class CountingFile : public Base {
public:
    void close() override
    {
        ++closes;
        Base::close();
    }
    typename FileKind<Base>::Result read(void* buffer, size_t count) override
    {
        ++reads;
        return Base::read(buffer, count);
    }
    typename FileKind<Base>::Size seek(typename FileKind<Base>::Offset offset, int origin) override
    {
        ++seeks;
        return Base::seek(offset, origin);
    }

    int closes = 0;
    int reads = 0;
    int seeks = 0;
};

TYPED_TEST(FileObjectTest, OwnOperationsCallOverridesOfADerivedClass)
{
    this->makeFile("f", tenBytes);
    CountingFile<TypeParam> file;
    ASSERT_NE(file.load(this->hooked("f").c_str()), nullptr);
    EXPECT_EQ(file.reads, 1);
    EXPECT_EQ(file.seeks, 1) << "the length is known from the back end's status";
    ASSERT_TRUE(file.open(this->hooked("f").c_str(), CFile::accessRead));
    EXPECT_GE(file.closes, 1);
    file.unload();
    file.seeks = 0;
    ASSERT_TRUE(file.open(this->hooked("f").c_str(), CFile::accessReadWrite | CFile::createFile));
    EXPECT_EQ(file.getLength(), 0u);
    EXPECT_EQ(file.seeks, 2);
}

TYPED_TEST(FileObjectTest, DestructionClosesTheStream)
{
    this->makeFile("f", tenBytes);
    {
        TypeParam opened;
        TypeParam loaded;
        ASSERT_TRUE(opened.open(this->hooked("f").c_str(), CFile::accessRead));
        ASSERT_NE(loaded.load(this->hooked("f").c_str()), nullptr);
        EXPECT_EQ(this->fs.openStreams, 2);
    }
    EXPECT_EQ(this->fs.openStreams, 0);
}

class FileWidthTest : public FileFixtureBase {
};

TEST_F(FileWidthTest, LengthOfAFileBeyondFourGibibytes)
{
    makeFile("big", tenBytes);
    fs.reportSize = true;
    fs.reportedSize = 0x100000000ull + 10;
    CFile small;
    CLfsFile large;
    ASSERT_TRUE(small.open(this->hooked("big").c_str(), CFile::accessRead));
    ASSERT_TRUE(large.open(this->hooked("big").c_str(), CFile::accessRead));
    EXPECT_EQ(small.getLength(), 10u);
    EXPECT_EQ(large.getLength(), 0x100000000ull + 10);
}

TEST_F(FileWidthTest, LoadBufferThatCannotBeAllocatedThrowsAndKeepsTheFileOpen)
{
    makeFile("huge", tenBytes);
    fs.reportSize = true;
    fs.reportedSize = 1ull << 62;
    CLfsFile file;
    EXPECT_THROW(file.load(hooked("huge").c_str()), std::bad_alloc);
    EXPECT_TRUE(file.isOpen());
    fs.reportSize = false;
    file.unload();
    unsigned char* buffer = file.load(hooked("huge").c_str());
    ASSERT_NE(buffer, nullptr) << "no buffer was left behind";
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 10), tenBytes);
}

TEST_F(FileWidthTest, ReadOfABackEndThatDeliversFourBytesACall)
{
    makeFile("ten", tenBytes);
    fs.readChunk = 4;
    char buffer[10] = {};
    CFile small;
    ASSERT_TRUE(small.open(this->hooked("ten").c_str(), CFile::accessRead));
    EXPECT_EQ(small.read(buffer, 10), 4);
    EXPECT_EQ(small.getPosition(), 4u);
    EXPECT_EQ(fs.readRequests, std::vector<size_t>({10}));

    fs.readRequests.clear();
    CLfsFile large;
    ASSERT_TRUE(large.open(this->hooked("ten").c_str(), CFile::accessRead));
    EXPECT_EQ(large.read(buffer, 10), 10);
    EXPECT_EQ(std::string(buffer, 10), tenBytes);
    EXPECT_EQ(large.getPosition(), 10u);
    EXPECT_EQ(fs.readRequests, std::vector<size_t>({10, 6, 2}));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(FileWidthTest, LargeFileReadPastTheEndLogsThePassThatGotNothing)
{
    makeFile("ten", tenBytes);
    char buffer[20];
    CLfsFile file;
    ASSERT_TRUE(file.open(this->hooked("ten").c_str(), CFile::accessRead));
    EXPECT_EQ(file.read(buffer, 20), 10);
    EXPECT_EQ(file.getPosition(), 10u);
    EXPECT_TRUE(logged("warn ", format("this:%p fread get error, total:20 has read:10, expected:10 return actuallen:0\n",
                                       static_cast<void*>(&file))));
}

TEST_F(FileWidthTest, ShortWritesAsEachClassHandlesThem)
{
    fs.writeChunk = 3;
    CFile small;
    ASSERT_TRUE(small.open(this->hooked("s").c_str(), CFile::accessWrite));
    EXPECT_EQ(small.write(tenBytes, 10), 3);
    EXPECT_EQ(small.getPosition(), 3u);
    EXPECT_TRUE(logged("warn ", "fwrite failed, expected:10, actual:3, errno:"));

    CLfsFile large;
    ASSERT_TRUE(large.open(this->hooked("l").c_str(), CFile::accessWrite));
    EXPECT_EQ(large.write(tenBytes, 10), 10);
    EXPECT_EQ(large.getPosition(), 10u);
    fs.writeChunk = 0;
    EXPECT_EQ(large.write(tenBytes, 10), 0);
    EXPECT_EQ(large.getLength(), 10u);
    EXPECT_TRUE(logged("warn ", format("this:%p fwrite get error, total:10 has write:0,expected:10 return actuallen:0",
                                       static_cast<void*>(&large))));
    large.close();
    EXPECT_EQ(contentOf("l"), tenBytes);
}

TEST_F(FileWidthTest, LargeFileGetsRefusesSizesBeyondInt)
{
    makeFile("line", "line\n");
    CLfsFile file;
    ASSERT_TRUE(file.open(this->hooked("line").c_str(), CFile::accessRead));
    char buffer[16];
    EXPECT_EQ(file.gets(buffer, 2147483648ll), nullptr);
    EXPECT_TRUE(fs.getsSizes.empty());
    EXPECT_TRUE(logged("warn ", format("this:%p Bytes need to be seeked has been over the _MAX_INT_VALUE.\n",
                                       static_cast<void*>(&file))));
    EXPECT_EQ(file.gets(buffer, -4294967295ll), nullptr) << "a size whose low bits look valid";
    EXPECT_TRUE(fs.getsSizes.empty());

    EXPECT_EQ(file.gets(buffer, 2147483647ll), buffer);
    EXPECT_EQ(fs.getsSizes, std::vector<int>({2147483647}));
    EXPECT_EQ(file.getPosition(), 5u);
}

TEST_F(FileWidthTest, FdTransferCountsInEachClassWidth)
{
    fs.transferResult = 0x100000000ll + 7;
    CFile small;
    CLfsFile large;
    ASSERT_TRUE(small.open(this->hooked("s").c_str(), CFile::accessWrite));
    ASSERT_TRUE(large.open(this->hooked("l").c_str(), CFile::accessWrite));
    EXPECT_EQ(small.fdTransfer(0, 1), 7);
    EXPECT_EQ(small.getPosition(), 7u);
    EXPECT_EQ(large.fdTransfer(0, 1), 0x100000000ll + 7);
    EXPECT_EQ(large.getPosition(), 0x100000000ull + 7);
    EXPECT_EQ(large.getLength(), 0x100000000ull + 7);
}

} // namespace

// Skins as untrusted input: a skin file name that leaves the skins folder, pictures and button
// files named outside the skin, files that are not regular files, pictures out of all
// proportion, and a skin file that could not be read. Nothing outside the skins folder is read
// or written, and nothing is written that was not read.

#include <fstream>
#include <iterator>

#include <QImageWriter>

#include <sys/stat.h>
#include <unistd.h>

#include "tests/skin/skin_test_base.h"

using skin_fixture::FixtureSkin;

namespace {

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteWhole(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

bool IsFifo(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
}

// A one-bit picture: a few kilobytes on disk whatever its size, which decodes to 4 bytes a
// pixel.
void WriteLargePicture(const std::string& path, int width, int height) {
    QImage image(width, height, QImage::Format_Mono);
    image.fill(1);
    QImageWriter writer(QString::fromStdString(path), "png");
    ASSERT_TRUE(writer.write(image)) << path;
}

const std::string kVictimText = "precious user text\n";

}  // namespace

class HostileSkinTest : public SkinTest {
protected:
    void SetUp() override {
        SkinTest::SetUp();
        // A file beside the application folder, two levels up from the skins.
        m_victim = m_folder + "victim.txt";
        WriteWhole(m_victim, kVictimText);
        FixtureSkin fallback;
        fallback.name = "default";
        fallback.Write(m_folder);
        m_defaultText = ReadWhole(Skins() + "default.ini");
    }

    std::string Skins() const { return m_folder + "Skins/"; }

    // Loads the skin named name as a start does, then saves it as an exit does.
    void StartAndExit(const std::string& name) {
        std::string stored;
        ASSERT_TRUE(Skin().LoadSkin(name, &stored)) << name;
        EXPECT_EQ(stored, "default.ini") << name;
        Skin().SaveSkinFile(Skins() + name);
        Skin().SaveSkinFile(Skins() + stored);
    }

    std::string m_victim;
    std::string m_defaultText;
};

TEST_F(HostileSkinTest, ASkinFileNameWithAFolderPartIsAMissingSkinAndNothingOutsideIsWritten) {
    // Names that reach files outside Skins/ (all of them exist) or are no file name at all.
    ASSERT_EQ(::mkdir((Skins() + "sub").c_str(), 0700), 0);
    WriteWhole(Skins() + "sub/inner.ini", kVictimText);
    const std::string names[] = {
        "../victim.txt",
        "../../" + m_dir.path().section('/', -1).toStdString() + "/victim.txt",
        "./../victim.txt",
        m_victim,
        "sub/inner.ini",
        "sub/../../victim.txt",
        "..",
        ".",
        "",
        "default.ini/..",
        "..\\victim.txt",
        std::string("default.ini\0../victim.txt", 25),
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        m_messages.messages.clear();
        StartAndExit(name);
        EXPECT_EQ(Skin().SkinFolder(), Skins() + "default/");
        EXPECT_TRUE(Messages().empty());
        EXPECT_EQ(ReadWhole(m_victim), kVictimText);
        EXPECT_EQ(ReadWhole(Skins() + "sub/inner.ini"), kVictimText);
    }
}

TEST_F(HostileSkinTest, ASkinFileLinkedToAFileOutsideTheSkinsIsAMissingSkin) {
    ASSERT_EQ(::symlink(m_victim.c_str(), (Skins() + "linked.ini").c_str()), 0);
    StartAndExit("linked.ini");
    EXPECT_EQ(ReadWhole(m_victim), kVictimText);

    // Links to another skin inside the skins folder are the user's own arrangement and work.
    ASSERT_EQ(::symlink("default.ini", (Skins() + "alias.ini").c_str()), 0);
    ASSERT_EQ(::symlink("default", (Skins() + "alias").c_str()), 0);
    std::string stored;
    ASSERT_TRUE(Skin().LoadSkin("alias.ini", &stored));
    EXPECT_EQ(stored, "alias.ini");
    EXPECT_NE(Skin().Pictures().background, nullptr);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(HostileSkinTest, PicturesAndTheButtonFileNamedOutsideTheSkinAreRefusedAsUnreadable) {
    // A picture the skin may not reach: beside the skins, and in another skin's folder.
    skin_fixture::PlainPicture(4, 4, qRgb(9, 9, 9))
        .save(QString::fromStdString(m_folder + "out.png"));
    FixtureSkin skin;
    skin.Write(m_folder);
    const std::string folder = Skins() + "test/";
    struct Case {
        std::string value;  // as the skin names it
    };
    const Case cases[] = {
        {"../../out.png"},        {"../default/background.png"},
        {"sub/../../../out.png"}, {m_folder + "out.png"},
        {"/etc/passwd"},          {"../../victim.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        FreshSkin();
        m_messages.messages.clear();
        skin.skinFile.Set("Init", "Background", c.value);
        ASSERT_TRUE(Load(skin));
        EXPECT_EQ(Skin().Pictures().background, nullptr);
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0].first, "Error");
        EXPECT_EQ(Messages()[0].second, "Unable to load File: " + folder + c.value);
    }

    // The button file is held to the same rule, with its own message.
    FreshSkin();
    m_messages.messages.clear();
    skin.skinFile.Set("Init", "Background", "background.png");
    skin.skinFile.Set("Init", "Button", "../default/Button.ini");
    EXPECT_FALSE(Load(skin));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].second, "Error: Unable to read configuration file located in " +
                                        folder + "../default/Button.ini");
}

TEST_F(HostileSkinTest, LinksInsideTheSkinMustResolveInsideTheSkinsFolder) {
    skin_fixture::PlainPicture(4, 4, qRgb(9, 9, 9))
        .save(QString::fromStdString(m_folder + "out.png"));
    FixtureSkin skin;
    skin.Write(m_folder);
    const std::string folder = Skins() + "test/";
    // Into another skin of the same folder: allowed.
    ASSERT_EQ(::symlink("../default/background.png", (folder + "shared.png").c_str()), 0);
    // Out of the skins folder, directly or through a linked folder.
    ASSERT_EQ(::symlink((m_folder + "out.png").c_str(), (folder + "escape.png").c_str()), 0);
    ASSERT_EQ(::symlink(m_folder.c_str(), (folder + "outside").c_str()), 0);
    ASSERT_EQ(::symlink("/etc/passwd", (folder + "passwd.png").c_str()), 0);
    ASSERT_TRUE(Load(skin));
    m_messages.messages.clear();

    EXPECT_NE(Skin().GetBitmap(folder + "shared.png"), nullptr);
    EXPECT_TRUE(Messages().empty());
    for (const std::string name : {"escape.png", "outside/out.png", "passwd.png"}) {
        SCOPED_TRACE(name);
        m_messages.messages.clear();
        EXPECT_EQ(Skin().GetBitmap(folder + name), nullptr);
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0].second, "Unable to load File: " + folder + name);
    }
    // A path handed in that does not start at the skin folder is refused the same way.
    m_messages.messages.clear();
    EXPECT_EQ(Skin().GetBitmap(m_folder + "out.png"), nullptr);
    EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(HostileSkinTest, OnlyTheSkinFileReadInThisRunIsWrittenBack) {
    FixtureSkin skin;
    ASSERT_TRUE(Load(skin));
    // The user then picks a skin that cannot be read, and the fallback cannot be read either:
    // the reader still holds the first skin, which must not land in the chosen file.
    ASSERT_EQ(::unlink((Skins() + "default.ini").c_str()), 0);
    ASSERT_EQ(::mkfifo((Skins() + "locked.ini").c_str(), 0600), 0);
    std::string stored;
    EXPECT_FALSE(Skin().LoadSkin("locked.ini", &stored));
    EXPECT_EQ(stored, "locked.ini");
    EXPECT_EQ(Skin().SaveSkinFile(Skins() + "locked.ini"), 0);
    EXPECT_TRUE(IsFifo(Skins() + "locked.ini"));
    EXPECT_EQ(Skin().SaveSkinFile(Skins() + "other.ini"), 0);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Skins() + "other.ini")));
    // The file that was read is still saved, under any name that leads to it.
    EXPECT_EQ(Skin().SaveSkinFile(Skins() + "test.ini"), 1);
    EXPECT_EQ(Skin().SaveSkinFile(Skins() + "./test/../test.ini"), 1);

    // Nothing read at all: nothing is written, whatever the name.
    FreshSkin();
    EXPECT_FALSE(Skin().LoadSkin("locked.ini", &stored));
    EXPECT_EQ(Skin().SaveSkinFile(Skins() + "locked.ini"), 0);
    EXPECT_TRUE(IsFifo(Skins() + "locked.ini"));
}

TEST_F(HostileSkinTest, AnUnreadableSkinFileIsNeverReplaced) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not stop root from reading";
    }
    FixtureSkin skin;
    skin.name = "mine";
    skin.Write(m_folder);
    ASSERT_EQ(::chmod((Skins() + "mine.ini").c_str(), 0200), 0);
    const std::string before = ReadWhole(Skins() + "default.ini");
    std::string stored;
    ASSERT_TRUE(Skin().LoadSkin("mine.ini", &stored));
    EXPECT_EQ(stored, "default.ini");
    EXPECT_EQ(Skin().SaveSkinFile(Skins() + "mine.ini"), 0);
    ::chmod((Skins() + "mine.ini").c_str(), 0600);
    EXPECT_EQ(ReadWhole(Skins() + "mine.ini"), skin.skinFile.Text());
}

TEST_F(HostileSkinTest, FilesThatAreNotRegularFilesCountAsMissing) {
    FixtureSkin skin;
    skin.Write(m_folder);
    const std::string folder = Skins() + "test/";
    // A FIFO without a writer would hold a start in open() for ever.
    ASSERT_EQ(::unlink((folder + "background.png").c_str()), 0);
    ASSERT_EQ(::mkfifo((folder + "background.png").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((Skins() + "fifo.ini").c_str(), 0600), 0);

    std::string stored;
    ASSERT_TRUE(Skin().LoadSkin("fifo.ini", &stored));
    EXPECT_EQ(stored, "default.ini");
    ASSERT_TRUE(Skin().LoadSkin("test.ini", &stored));
    EXPECT_EQ(Skin().Pictures().background, nullptr);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].second, "Unable to load File: " + folder + "background.png");

    // A button file that is a FIFO is an unreadable button file.
    FreshSkin();
    m_messages.messages.clear();
    ASSERT_EQ(::unlink((folder + "Button.ini").c_str()), 0);
    ASSERT_EQ(::mkfifo((folder + "Button.ini").c_str(), 0600), 0);
    EXPECT_FALSE(Skin().LoadSkin("test.ini", &stored));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].second,
              "Error: Unable to read configuration file located in " + folder + "Button.ini");
}

TEST_F(HostileSkinTest, PicturesOutOfProportionAreRefusedBeforeDecoding) {
    FixtureSkin skin;
    ASSERT_TRUE(Load(skin));
    const std::string folder = Skin().SkinFolder();
    const int side = CSkinBitmap::kMaxSide;
    struct Case {
        const char* name;
        int width;
        int height;
        bool accepted;
    };
    const Case cases[] = {
        {"longest-side.png", side, 1, true},
        {"too-wide.png", side + 1, 1, false},
        {"too-high.png", 1, side + 1, false},
        {"huge.png", 5000, 5000, false},
        // 2000 x 2000 x 4 bytes is just below the limit; 2100 x 2100 x 4 above it.
        {"within-bytes.png", 2000, 2000, true},
        {"too-many-bytes.png", 2100, 2100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteLargePicture(folder + c.name, c.width, c.height);
        m_messages.messages.clear();
        CSkinBitmap* bitmap = Skin().GetBitmap(folder + c.name);
        EXPECT_EQ(bitmap != nullptr, c.accepted);
        if (c.accepted) {
            ASSERT_NE(bitmap, nullptr);
            EXPECT_EQ(bitmap->Width(), c.width);
            EXPECT_TRUE(Messages().empty());
        } else {
            ASSERT_EQ(Messages().size(), 1u);
            EXPECT_EQ(Messages()[0].second, "Unable to load File: " + folder + c.name);
        }
    }
}

TEST_F(HostileSkinTest, ThePictureCacheHoldsABoundedNumberOfBytes) {
    FixtureSkin skin;
    ASSERT_TRUE(Load(skin));
    const std::string folder = Skin().SkinFolder();
    // Each of these decodes to about 8 MB, within the limit for one picture.
    const int side = 1400;
    const int64_t each = int64_t{side} * side * 4;
    const int fit = static_cast<int>(CSkinResources::kMaxCachedBytes / each);
    ASSERT_LT(fit + 4, CSkinResources::kMaxBitmaps);
    int held = 0;
    for (int i = 0; i < fit + 2; ++i) {
        const std::string name = "big" + std::to_string(i) + ".png";
        WriteLargePicture(folder + name, side, side);
        if (Skin().GetBitmap(folder + name) != nullptr) {
            ++held;
        }
    }
    EXPECT_GE(held, fit - 1);
    EXPECT_LE(held, fit);
    // Refused for room, like the forty-first picture: without a word.
    EXPECT_TRUE(Messages().empty());
    // A picture already held is still handed out, and a new skin load starts empty.
    EXPECT_NE(Skin().GetBitmap(folder + "big0.png"), nullptr);
    Skin().ClearBitmaps();
    EXPECT_NE(Skin().GetBitmap(folder + "big" + std::to_string(fit + 1) + ".png"), nullptr);
}

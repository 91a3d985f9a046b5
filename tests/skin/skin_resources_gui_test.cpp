/*
 * Checks the skin resource object by loading a fixture skin from a temporary folder and comparing
 * what it hands back with what was written there. Loading reads the skin file, then the button
 * file it names, then four background pictures, which also take the first entries of the picture
 * cache. A test that needs a changed or damaged skin must alter the fixture before it is loaded.
 * Messages that would open a box are recorded instead, so a test can demand silence as well as an
 * exact text. The text tests draw on white images and judge the pixels.
 */
#include <fstream>
#include <set>
#include <sstream>

#include <QFile>
#include <QFontMetrics>
#include <QLabel>

#include "engine/locale_data.h"
#include "tests/skin/skin_test_base.h"

using skin_fixture::FixtureSkin;

namespace {

// Binary mode keeps carriage returns as they are in the file, which the check of the saved skin
// file relies on. A file that cannot be opened gives an empty string.
std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Columns holding a pixel other than the surface's white.
std::pair<int, int> InkColumns(const QImage& image) {
    // The start values are crossed so that the first pixel found sets both. A blank 160-pixel
    // image gives {160, -1}, whose negative extent fails the checks on the ink's width.
    int first = image.width();
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

QImage WhiteSurface() {
    // With the text anchored at x 80, this width leaves 80 columns on either side for left,
    // centred and right alignment.
    QImage image(160, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

}  // namespace

using SkinResourcesTest = SkinTest;

TEST_F(SkinResourcesTest, LoadsTheSkinFileItsButtonFileAndTheFourPictures) {
    FixtureSkin skin;
    ASSERT_TRUE(Load(skin));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(m_storedIniFile, "test.ini");
    EXPECT_EQ(Skin().SkinFolder(), m_folder + "Skins/test/");
    const SkinPictures& pictures = Skin().Pictures();
    ASSERT_NE(pictures.background, nullptr);
    EXPECT_EQ(pictures.background->Width(), 240);
    EXPECT_EQ(pictures.background->Height(), 296);
    EXPECT_NE(pictures.convBackground, nullptr);
    EXPECT_NE(pictures.currencyBackground, nullptr);
    EXPECT_NE(pictures.tipCalcBackground, nullptr);
    // These four entries are the base from which the cache tests count.
    EXPECT_EQ(Skin().BitmapCount(), 4);
    EXPECT_EQ(Skin().GetSkinString("Display", "TextFont", "x"), "Tahoma");
    EXPECT_EQ(Skin().GetSkinInt("MainLocations", "NumberOfButtons", 0), 20);
    // The default (9, 9) differs from the expected point, so a lookup that missed the key could
    // not pass. The lookups around it use their defaults the same way.
    EXPECT_EQ(Skin().GetSkinPoint("Display", "BtnMenuLocation", 9, 9), QPoint(4, 4));
    std::string value;
    EXPECT_TRUE(Skin().ButtonReader().GetString(&value, "K7", "BtnId", ""));
    EXPECT_EQ(value, "7");
}

TEST_F(SkinResourcesTest, AbsentKeysOfTheSkinFileGiveTheirDefaults) {
    FixtureSkin skin;
    ASSERT_TRUE(Load(skin));
    EXPECT_EQ(Skin().GetSkinString("Display", "Nothing", "dflt"), "dflt");
    // Here the section is absent too, not just the key. Both cases must end in the caller's
    // default.
    EXPECT_EQ(Skin().GetSkinInt("NoSection", "TextHeight", 20), 20);
    EXPECT_EQ(Skin().GetSkinPoint("Display", "Nothing", 3, 5), QPoint(3, 5));
    EXPECT_EQ(Skin().GetSkinColor("Display", "Nothing", 0x123456u), 0x123456u);
    EXPECT_EQ(Skin().GetSkinColor("MenuNone", "TextColor", 7u), 7u);
}

// Nothing is loaded here, so the object is as SetUp made it. Reads give the default, while an edit
// and an open with a null path both return 0.
TEST_F(SkinResourcesTest, WithoutASkinFileEveryLookupGivesItsDefault) {
    EXPECT_EQ(Skin().GetSkinString("Init", "Button", "Button.ini"), "Button.ini");
    EXPECT_EQ(Skin().GetSkinInt("Init", "x", -4), -4);
    EXPECT_EQ(Skin().SetSkinString("Init", "Button", "x"), 0);
    EXPECT_EQ(Skin().OpenSkinFile(nullptr), 0);
}

TEST_F(SkinResourcesTest, AMissingSkinFallsBackToDefaultIniWhichIsThenStored) {
    FixtureSkin skin;
    // Only default.ini is written, so the request for gone.ini can succeed only through the
    // fallback. The stored name then tells which file was really used.
    skin.name = "default";
    skin.Write(m_folder);
    std::string stored;
    ASSERT_TRUE(Skin().LoadSkin("gone.ini", &stored));
    EXPECT_EQ(stored, "default.ini");
    EXPECT_EQ(Skin().SkinFolder(), m_folder + "Skins/default/");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(SkinResourcesTest, NoSkinAndNoDefaultReportsTheDefaultPathAndKeepsThePreviousSkin) {
    FixtureSkin skin;
    ASSERT_TRUE(Load(skin));
    // Kept to show that the failed load leaves the very same picture object in place, not an equal
    // one loaded again.
    CSkinBitmap* before = Skin().Pictures().background;

    std::string stored;
    EXPECT_FALSE(Skin().LoadSkin("gone.ini", &stored));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].first, "Numvex");
    EXPECT_EQ(Messages()[0].second, "Error: Unable to read configuration file located in " +
                                        m_folder + "Skins/default.ini");
    // When the fallback fails as well, the stored name stays the requested one, although the
    // message names the default file that was tried last.
    EXPECT_EQ(stored, "gone.ini");
    // Nothing was cleared: the panels can be rebuilt from the skin loaded before.
    EXPECT_EQ(Skin().Pictures().background, before);
    EXPECT_EQ(Skin().BitmapCount(), 4);
    EXPECT_EQ(Skin().GetSkinInt("MainLocations", "NumberOfButtons", 0), 20);
}

TEST_F(SkinResourcesTest, AnUnreadableButtonFileIsReportedWithItsPath) {
    FixtureSkin skin;
    // The skin file itself stays readable, so the failure comes from the second file. The load
    // returns false with no picture set and nothing in the cache.
    skin.skinFile.Set("Init", "Button", "Buttons-gone.ini");
    EXPECT_FALSE(Load(skin));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].first, "Numvex");
    EXPECT_EQ(Messages()[0].second, "Error: Unable to read configuration file located in " +
                                        m_folder + "Skins/test/Buttons-gone.ini");
    EXPECT_EQ(Skin().Pictures().background, nullptr);
    EXPECT_EQ(Skin().BitmapCount(), 0);
}

TEST_F(SkinResourcesTest, AnEmptyPictureNameIsTheSkinFolderItselfAndIsReported) {
    FixtureSkin skin;
    // The name is appended to the skin folder, so an empty one leaves the path "Skins/test/",
    // which is no picture. Unlike a missing button file this does not fail the load: only the one
    // picture stays null, and the user gets a message.
    skin.skinFile.Set("Init", "TipCalcBackground", "");
    EXPECT_TRUE(Load(skin));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].first, "Error");
    EXPECT_EQ(Messages()[0].second, "Unable to load File: " + m_folder + "Skins/test/");
    EXPECT_EQ(Skin().Pictures().tipCalcBackground, nullptr);
    EXPECT_NE(Skin().Pictures().background, nullptr);
}

TEST_F(SkinResourcesTest, PicturesAreCachedByPathIgnoringLetterCase) {
    FixtureSkin skin;
    ASSERT_TRUE(Load(skin));
    const std::string folder = Skin().SkinFolder();
    CSkinBitmap* first = Skin().GetBitmap(folder + "buttons.png");
    ASSERT_NE(first, nullptr);
    // Four backgrounds from the load plus this one.
    EXPECT_EQ(Skin().BitmapCount(), 5);
    // The other spelling must find the same entry, so the pointer is equal and the count stays at
    // 5.
    EXPECT_EQ(Skin().GetBitmap(folder + "BUTTONS.PNG"), first);
    EXPECT_EQ(Skin().BitmapCount(), 5);
    // An empty path gives null without a message. An unreadable path that is not empty is
    // reported.
    EXPECT_EQ(Skin().GetBitmap(""), nullptr);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(SkinResourcesTest, ThePictureFormatComesFromTheContentNotTheName) {
    FixtureSkin skin;
    skin.pictures.emplace_back("looks-like.bmp", skin_fixture::PlainPicture(3, 2, qRgb(1, 2, 3)));
    // The content starts with the PNG signature and goes on as plain text, so it looks right at
    // first and fails only when the picture is decoded.
    skin.rawFiles.emplace_back("broken.png", QByteArray("\x89PNG\r\n\x1a\nnot really a picture"));
    ASSERT_TRUE(Load(skin));
    const std::string folder = Skin().SkinFolder();
    CSkinBitmap* named = Skin().GetBitmap(folder + "looks-like.bmp");
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->Width(), 3);
    EXPECT_EQ(named->Image().pixel(1, 1), qRgb(1, 2, 3));

    // Taken after looks-like.bmp has entered the cache, so an unchanged count shows that the two
    // failures added nothing.
    const int count = Skin().BitmapCount();
    EXPECT_EQ(Skin().GetBitmap(folder + "broken.png"), nullptr);
    EXPECT_EQ(Skin().GetBitmap(folder + "absent.png"), nullptr);
    EXPECT_EQ(Skin().BitmapCount(), count);
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[0], std::make_pair(std::string("Error"),
                                            "Unable to load File: " + folder + "broken.png"));
    EXPECT_EQ(Messages()[1], std::make_pair(std::string("Error"),
                                            "Unable to load File: " + folder + "absent.png"));
    // A failed entry was not kept: the next request tries the file again.
    EXPECT_EQ(Skin().GetBitmap(folder + "absent.png"), nullptr);
    EXPECT_EQ(Messages().size(), 3u);
}

TEST_F(SkinResourcesTest, FortyPicturesFillTheCacheAndFurtherOnesAreRefusedSilently) {
    FixtureSkin skin;
    // Files p0 to p40 are written, more than the cache can take. The load decodes only the four
    // backgrounds, so 36 of these fill it to 40 and p36 is the first to be refused.
    for (int i = 0; i < 41; ++i) {
        skin.pictures.emplace_back("p" + std::to_string(i) + ".png",
                                   skin_fixture::PlainPicture(2, 2, qRgb(i, 0, 0)));
    }
    ASSERT_TRUE(Load(skin));
    ASSERT_EQ(Skin().BitmapCount(), 4);
    const std::string folder = Skin().SkinFolder();
    for (int i = 0; i < 36; ++i) {
        ASSERT_NE(Skin().GetBitmap(folder + "p" + std::to_string(i) + ".png"), nullptr) << i;
    }
    EXPECT_EQ(Skin().BitmapCount(), 40);
    // The file exists and can be read, as the last check of this test shows. It is refused only
    // because the cache is full, with null as the sole sign.
    EXPECT_EQ(Skin().GetBitmap(folder + "p36.png"), nullptr);
    EXPECT_EQ(Skin().BitmapCount(), 40);
    EXPECT_TRUE(Messages().empty());
    // Pictures already decoded are still handed out when the cache is full.
    CSkinBitmap* cached = Skin().GetBitmap(folder + "P3.png");
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(cached->Image().pixel(0, 0), qRgb(3, 0, 0));

    // Clearing must reset the background pointers along with the cache, or they would outlive its
    // entries. It also makes room, so the picture refused before now loads.
    Skin().ClearBitmaps();
    EXPECT_EQ(Skin().BitmapCount(), 0);
    EXPECT_EQ(Skin().Pictures().background, nullptr);
    EXPECT_NE(Skin().GetBitmap(folder + "p36.png"), nullptr);
}

TEST_F(SkinResourcesTest, EditsOfExistingKeysAreSavedWithTheSkinFile) {
    FixtureSkin skin;
    ASSERT_TRUE(Load(skin));
    // An edit returns 1 when the key exists. For a key the file lacks it returns 0 and adds
    // nothing, so a misspelt key cannot creep into the saved file.
    EXPECT_EQ(Skin().SetSkinString("Default", "Location", "SmallButtonLocations"), 1);
    EXPECT_EQ(Skin().SetSkinString("Default", "NoSuchKey", "x"), 0);
    const std::string path = m_folder + "Skins/test.ini";
    ASSERT_EQ(Skin().SaveSkinFile(path), 1);
    const std::string saved = ReadWhole(path);
    // The heading and the key are searched for as one piece with their line ends, so the edited
    // value must follow its own section's heading directly.
    EXPECT_NE(saved.find("[Default]\r\nLocation=SmallButtonLocations\r\n"), std::string::npos);
    EXPECT_EQ(saved.find("NoSuchKey"), std::string::npos);
}

TEST_F(SkinResourcesTest, TextIsPlacedByItsAlignmentAndRecorded) {
    TextRecorder recorder;
    Skin().SetTextSink(&recorder);
    // The width depends on the fonts of the machine, so it is measured with the same height,
    // weight and face as the drawing below. It must exceed 10, because the later check on width -
    // 8 would mean little for a very narrow text.
    const int width = Skin().MeasureSkinText(20, 700, "Tahoma", "88.5");
    ASSERT_GT(width, 10);
    struct Case {
        int alignment;
        int inkFrom;  // the text's box, which its ink must lie in
        int inkTo;
    };
    // For a width of 41 the boxes are columns 80 to 120 from the anchor on, 60 to 100 centred on
    // it, and 39 to 79 ending just before it.
    const Case cases[] = {
        {0, 80, 80 + width - 1},
        {1, 80 - width / 2, 80 - width / 2 + width - 1},
        {2, 80 - width, 79},
    };
    for (const Case& c : cases) {
        QImage image = WhiteSurface();
        Skin().DrawSkinText(80, 5, 20, 700, "Tahoma", "88.5", &image, 0x0000FF, c.alignment);
        const auto ink = InkColumns(image);
        EXPECT_GE(ink.first, c.inkFrom) << c.alignment;
        EXPECT_LE(ink.second, c.inkTo) << c.alignment;
        // The ink fills most of the box, so a misplaced box cannot pass.
        EXPECT_GE(ink.second - ink.first, width - 8) << c.alignment;
    }
    // Each drawing is recorded once, in order. The record holds the anchor as it was passed, so x
    // is 80 even for the right-aligned text that was drawn to the left of it.
    ASSERT_EQ(recorder.records.size(), 3u);
    const SkinTextRecord& last = recorder.records.back();
    EXPECT_EQ(last.text, "88.5");
    EXPECT_EQ(last.x, 80);
    EXPECT_EQ(last.y, 5);
    EXPECT_EQ(last.height, 20);
    EXPECT_EQ(last.weight, 700);
    EXPECT_EQ(last.face, "Tahoma");
    EXPECT_EQ(last.color, 0x0000FFu);
    EXPECT_EQ(last.alignment, 2);
    // The recorder is a local of this test, so it is taken out of the skin object before it goes
    // away.
    Skin().SetTextSink(nullptr);
}

TEST_F(SkinResourcesTest, RightAlignedTextEndsJustLeftOfItsEdgeWhateverItsLength) {
    for (const char* text : {"1", "12345", "-0.000123456789"}) {
        // The edge at 230 leaves ten white columns to its right, where text running too far would
        // show as ink.
        QImage image(240, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        Skin().DrawSkinText(230, 10, 20, 700, "Tahoma", text, &image, 0, 2);
        const auto ink = InkColumns(image);
        // The edge itself is not part of the box, so 229 is the last column allowed. The lower
        // bound leaves up to four columns for the blank margin of the last character.
        EXPECT_LE(ink.second, 229) << text;
        EXPECT_GE(ink.second, 225) << text;
    }
}

TEST_F(SkinResourcesTest, HeightIsTheCellHeightAndClearTypeDecidesTheSmoothing) {
    const QFont& font = Skin().SkinFont(13, 400, "Tahoma");
    const QFontMetrics metrics(font);
    // The requested 13 is compared with ascent plus descent, the height of the whole character
    // cell. One pixel is allowed for rounding.
    EXPECT_NEAR(metrics.ascent() + metrics.descent(), 13, 1);
    EXPECT_EQ(Skin().DefaultFont().pixelSize(), font.pixelSize());

    // Counts the distinct colours of black text on white. Plain text has exactly two, and
    // smoothing adds shades between them. Both calls ask for the same size, weight and face, so a
    // font remembered with its old smoothing would fail the second check.
    auto colours = [&](bool clearType) {
        Skin().SetClearType(clearType);
        QImage image = WhiteSurface();
        Skin().DrawSkinText(10, 5, 20, 400, "Tahoma", "Wave 8", &image, 0, 0);
        std::set<QRgb> seen;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                seen.insert(image.pixel(x, y));
            }
        }
        return seen.size();
    };
    EXPECT_EQ(colours(false), 2u);
    EXPECT_GT(colours(true), 2u);
}

TEST_F(SkinResourcesTest, ChildWindowsGetTheDefaultFont) {
    QWidget window;
    const QFont before = window.font();
    // The labels belong to the window, which deletes them when it goes out of scope.
    auto* first = new QLabel(&window);
    auto* second = new QLabel(&window);
    Skin().SetChildFonts(&window);
    for (QLabel* child : {first, second}) {
        EXPECT_EQ(child->font().family(), Skin().DefaultFont().family());
        EXPECT_EQ(child->font().pixelSize(), Skin().DefaultFont().pixelSize());
    }
    // The font goes to the children one by one. Setting it on the window would reach them too, but
    // would change the window itself.
    EXPECT_EQ(window.font(), before);
}

TEST_F(SkinResourcesTest, ShortDatesFollowTheLocaleAndRefuseImpossibleDates) {
    const CFixedLocale german(LocaleData::German());
    Skin().SetLocale(&german);
    std::string date = "unchanged";
    // The arguments are day, month, year: 5, 3, 2024 is the fifth of March, which the American
    // locale writes as 3/5/2024.
    Skin().FormatShortDate(&date, 5, 3, 2024);
    EXPECT_EQ(date, "05.03.2024");
    // February has no 31st, so the string keeps the date from the call before. A null target must
    // be tolerated as well.
    Skin().FormatShortDate(&date, 31, 2, 2024);
    EXPECT_EQ(date, "05.03.2024");
    Skin().FormatShortDate(nullptr, 5, 3, 2024);
    const CFixedLocale us(LocaleData::UsEnglish());
    Skin().SetLocale(&us);
    Skin().FormatShortDate(&date, 5, 3, 2024);
    EXPECT_EQ(date, "3/5/2024");
    // The locale objects are locals of this test, so the skin object is detached before they go
    // away.
    Skin().SetLocale(nullptr);
}

TEST(PointInBox, IncludesAllFourEdges) {
    struct Case {
        int x, y;
        bool inside;
    };
    // The box runs from (10, 20) to (30, 40). Corners and centre are inside, and each outside
    // point lies one step past a different side.
    const Case cases[] = {{10, 20, true}, {30, 40, true},  {10, 40, true},  {20, 30, true},
                          {9, 30, false}, {31, 30, false}, {20, 19, false}, {20, 41, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(CSkinResources::PointInBox(c.x, c.y, 10, 20, 30, 40), c.inside)
            << c.x << "," << c.y;
    }
}

TEST_F(SkinResourcesTest, ADoubleSizePictureDamagedAfterItsHeaderWasReadGivesWayToTheDoubled1x) {
    FixtureSkin skin;
    skin.pictures.emplace_back("conv@2x.png",
                               skin_fixture::PlainPicture(480, 268, qRgb(255, 0, 0)));
    ASSERT_TRUE(Load(skin));
    const CSkinBitmap* conv = Skin().Pictures().convBackground;
    ASSERT_NE(conv, nullptr);
    ASSERT_TRUE(conv->HasDouble());
    // The header stays, the pixels go: the file now ends after its first 64 bytes.
    const QString file = QString::fromStdString(m_folder + "Skins/" + skin.name + "/") +
                         QStringLiteral("conv@2x.png");
    ASSERT_TRUE(QFile::resize(file, 64));
    // Up to here only the companion's header has been read. This first request for its pixels
    // fails to decode them and falls back to the 240 by 134 picture doubled, where pixel (479,
    // 267) comes from (239, 133).
    EXPECT_EQ(conv->ImageFor(2).size(), QSize(480, 268));
    EXPECT_EQ(conv->ImageFor(2).pixel(479, 267), conv->Image().pixel(239, 133));
    // The failed decode also withdraws the companion for good, although the picture is reached
    // through a const pointer.
    EXPECT_FALSE(conv->HasDouble());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(SkinResourcesTest, ADoubleSizeHeaderThatCannotBeTrustedIsPassedOver) {
    // The companion's size comes from its header alone; one that names a size past the
    // picture limits, or ends inside the header, is no companion.
    FixtureSkin skin;
    skin.pictures.emplace_back("conv@2x.png",
                               skin_fixture::PlainPicture(480, 268, qRgb(255, 0, 0)));
    skin.pictures.emplace_back("currency@2x.png",
                               skin_fixture::PlainPicture(480, 268, qRgb(255, 0, 0)));
    skin.pictures.emplace_back("tip@2x.png", skin_fixture::PlainPicture(480, 268, qRgb(255, 0, 0)));
    // Written and loaded in two steps, since Load does both at once and would leave no moment to
    // damage the files in between.
    skin.Write(m_folder);
    const QString folder = QString::fromStdString(m_folder + "Skins/" + skin.name + "/");
    {
        // The width field of the header chunk (bytes 16 to 19) says 40000.
        QFile file(folder + QStringLiteral("conv@2x.png"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek(16));
        // The length is given because the data starts with zero bytes, where a plain string would
        // end. The field is big-endian: 0x9c40 is 40000.
        ASSERT_EQ(file.write(QByteArray("\x00\x00\x9c\x40", 4)), 4);
    }
    // Twenty bytes end just after the width field, so the height is missing.
    ASSERT_TRUE(QFile::resize(folder + QStringLiteral("currency@2x.png"), 20));
    ASSERT_TRUE(Skin().LoadSkin(skin.name + ".ini", nullptr));
    const SkinPictures& pictures = Skin().Pictures();
    ASSERT_NE(pictures.convBackground, nullptr);
    ASSERT_NE(pictures.currencyBackground, nullptr);
    ASSERT_NE(pictures.tipCalcBackground, nullptr);
    EXPECT_FALSE(pictures.convBackground->HasDouble());
    EXPECT_FALSE(pictures.currencyBackground->HasDouble());
    // The undamaged companion is the control: it shows that the other two were passed over for
    // their damage.
    EXPECT_TRUE(pictures.tipCalcBackground->HasDouble());
    EXPECT_EQ(pictures.convBackground->ImageFor(2).size(), QSize(480, 268));
    // The 1x picture is blue and the companion red, so the colour tells which of them served.
    EXPECT_EQ(pictures.convBackground->ImageFor(2).pixel(479, 267), qRgb(0, 0, 255));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(SkinResourcesTest, ADoubleSizePictureServesDenseScreensOnlyWhenExactlyTwiceAsLarge) {
    FixtureSkin skin;
    // The converter's background has a companion, the currency's a misshapen one, the tip's none.
    skin.pictures.emplace_back("conv@2x.png",
                               skin_fixture::PlainPicture(480, 268, qRgb(255, 0, 0)));
    // The width is twice 240 but the height is 200 instead of 268. One matching side is not
    // enough.
    skin.pictures.emplace_back("currency@2x.png",
                               skin_fixture::PlainPicture(480, 200, qRgb(255, 0, 0)));
    ASSERT_TRUE(Load(skin));
    const SkinPictures& pictures = Skin().Pictures();
    ASSERT_NE(pictures.convBackground, nullptr);
    ASSERT_NE(pictures.currencyBackground, nullptr);
    ASSERT_NE(pictures.tipCalcBackground, nullptr);
    EXPECT_TRUE(pictures.convBackground->HasDouble());
    EXPECT_EQ(pictures.convBackground->ImageFor(1).pixel(0, 0), qRgb(0, 0, 255));
    // Knowing that a companion exists must not cost decoding it. Asking for the 1x image leaves it
    // undecoded, and the first request at scale 2 decodes it.
    EXPECT_FALSE(pictures.convBackground->IsDoubleDecoded()) << "no 2x surface asked for it yet";
    EXPECT_EQ(pictures.convBackground->ImageFor(2).pixel(479, 267), qRgb(255, 0, 0));
    EXPECT_TRUE(pictures.convBackground->IsDoubleDecoded());
    // Without a usable companion the 1x picture serves, every pixel doubled.
    for (const CSkinBitmap* single : {pictures.currencyBackground, pictures.tipCalcBackground}) {
        EXPECT_FALSE(single->HasDouble());
        EXPECT_EQ(single->ImageFor(2).size(), QSize(480, 268));
        EXPECT_EQ(single->ImageFor(2).pixel(479, 267), single->Image().pixel(239, 133));
    }
    // Companions are optional: none of this is worth a message.
    EXPECT_TRUE(Messages().empty());
}

#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include "config/ini/ini_file.h"
#include "skin/skin_bitmap.h"

class QWidget;
class ILocale;

// What a skinned surface asked to be drawn as text. Positions are those of the drawing surface.
struct SkinTextRecord {
    std::string text;
    int x = 0;
    int y = 0;
    int height = 0;
    int weight = 0;
    std::string face;
    uint32_t color = 0;  // 0x00BBGGRR
    int alignment = 0;   // 0 left edge, 1 centre, 2 right edge
};

// Receives every text drawing request; tests install one to check texts without reading pixels.
class ISkinTextSink {
public:
    virtual ~ISkinTextSink() = default;
    virtual void OnSkinText(const SkinTextRecord& record) = 0;
};

// The four pictures a skin load hands to the panels and views (each may be null; owned by the
// picture cache).
struct SkinPictures {
    CSkinBitmap* background = nullptr;
    CSkinBitmap* convBackground = nullptr;
    CSkinBitmap* currencyBackground = nullptr;
    CSkinBitmap* tipCalcBackground = nullptr;
};

// The skin of the running application: the skin file, the picture cache, the default font and
// the text drawing every skinned surface uses. Panels, buttons and menus borrow the pictures.
class CSkinResources {
public:
    static constexpr int kMaxBitmaps = 40;
    // The decoded pictures of one skin together: many times what a 240 x 296 window (drawn
    // at twice its size) needs, and a fraction of what forty pictures at the largest size
    // CSkinBitmap accepts would take.
    static constexpr int64_t kMaxCachedBytes = 64 * 1024 * 1024;
    static constexpr int kDefaultFontHeight = 13;
    static constexpr int kDefaultFontWeight = 400;

    // The skin resources of the application whose folder (ending in '/') holds "Skins/".
    explicit CSkinResources(std::string appFolder);
    ~CSkinResources();
    CSkinResources(const CSkinResources&) = delete;
    CSkinResources& operator=(const CSkinResources&) = delete;

    // Loads the skin named by iniFile (a plain file name inside "Skins/"; any other name is
    // treated as a missing skin), falling back to "default.ini"; reports what the user must
    // know. The button file and every picture must lie below the skin folder. iniFileToStore
    // (may be null) receives the name to keep in the settings: the given one, or "default.ini"
    // after a fallback. False when the skin or its button file could not be read.
    bool LoadSkin(const std::string& iniFile, std::string* iniFileToStore);
    // The pictures of the last skin load.
    const SkinPictures& Pictures() const { return m_pictures; }
    // The reader of the current skin's button file and the folder of its pictures (ending in
    // '/'); both are replaced by every skin load.
    CIniFile& ButtonReader() { return m_buttonReader; }
    const std::string& SkinFolder() const { return m_skinFolder; }
    // The application folder (ends in '/').
    const std::string& GetModuleFolder() const { return m_appFolder; }

    int OpenSkinFile(const char* path);
    // Writes the skin file back to path when that is the file last read by OpenSkinFile; 0
    // (nothing written) for any other file.
    int SaveSkinFile(const std::string& path);
    std::string GetSkinString(const char* section, const char* key, const char* def);
    int GetSkinInt(const char* section, const char* key, int def);
    QPoint GetSkinPoint(const char* section, const char* key, int defX, int defY);
    uint32_t GetSkinColor(const char* section, const char* key, uint32_t def);
    int SetSkinString(const char* section, const char* key, const char* value);

    // A cached picture (path in the file system's bytes, below the skin folder); null when it
    // does not load or lies outside the skin (the user is told), or when the cache already
    // holds 40 other pictures or kMaxCachedBytes of them.
    CSkinBitmap* GetBitmap(const std::string& path);
    void ClearBitmaps();
    int BitmapCount() const { return m_count; }

    // One line of text with its cell's top-left at (x, y) for alignment 0, centred on x for 1,
    // ending at x otherwise. Height is the cell height in pixels; colour 0x00BBGGRR.
    void DrawSkinText(int x, int y, int height, int weight, const char* face, const char* text,
                      QImage* surface, uint32_t color, int alignment);
    // The width the text would take, in pixels.
    int MeasureSkinText(int height, int weight, const char* face, const char* text);

    void SetClearType(bool on);
    bool IsClearType() const { return m_clearType; }
    void SetTextSink(ISkinTextSink* sink) { m_textSink = sink; }

    // Face "Tahoma", cell height 13, weight 400.
    const QFont& DefaultFont();
    // Gives every direct child widget of window the default font.
    void SetChildFonts(QWidget* window);

    // The date in the user's short date format; nothing happens for a null buffer.
    void FormatShortDate(std::string* buffer, int day, int month, int year);
    void SetLocale(const ILocale* locale) { m_locale = locale; }

    // Edges included.
    static bool PointInBox(int x, int y, int left, int top, int right, int bottom);

    // A font whose cell (ascent plus descent) is height pixels; cached.
    const QFont& SkinFont(int height, int weight, const char* face);

private:
    struct CachedBitmap {
        QString key;
        std::unique_ptr<CSkinBitmap> bitmap;
    };
    struct CachedFont {
        QFont font;
        int ascent = 0;
    };
    using FontKey = std::tuple<std::string, int, int, bool>;

    const CachedFont& FontFor(int height, int weight, const char* face);

    std::string m_appFolder;
    // The folder of the current skin's pictures, and the one holding every skin: whatever a
    // skin names must, links resolved, lie in the latter.
    std::string m_skinFolder;
    std::string m_skinsFolder;
    CIniFile m_buttonReader;
    std::array<CachedBitmap, kMaxBitmaps> m_bitmaps;
    int m_count = 0;
    int64_t m_cachedBytes = 0;
    std::unique_ptr<CIniFile> m_skinFile;
    std::string m_skinFilePath;  // the file the skin-file reader's content came from
    SkinPictures m_pictures;
    QFont m_defaultFont;
    bool m_hasDefaultFont = false;
    bool m_clearType = false;
    ISkinTextSink* m_textSink = nullptr;
    const ILocale* m_locale = nullptr;
    std::map<FontKey, CachedFont> m_fonts;
};

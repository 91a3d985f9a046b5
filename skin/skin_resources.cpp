#include "skin/skin_resources.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <filesystem>

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QWidget>

#include "engine/regional_format.h"
#include "platform/fonts_qt.h"
#include "platform/locale_qt.h"
#include "platform/message_box_qt.h"
#include "platform/text_qt.h"
#include "skin/raster_ops.h"
#include "skin/skin_keys.h"
#include "skin/skin_paths.h"

namespace {

constexpr const char* kApplicationName = "Numvex";
constexpr const char* kDefaultSkinFile = "default.ini";
constexpr const char* kSkinsFolder = "Skins/";
// Font sizes beyond this are absurd for a 240-pixel window and only cost memory.
constexpr int kMaxFontHeight = 1000;
constexpr size_t kMaxCachedFonts = 32;

// Whether relative, a name the skin gives, stays below the skin folder and, links resolved,
// inside the skins folder.
bool IsInsideSkin(const std::string& skinsFolder, const std::string& skinFolder,
                  const std::string& relative) {
    return skin_paths::StaysBelow(relative) &&
           skin_paths::ResolvesInside(skinFolder + relative, skinsFolder);
}

// Whether name can be a skin file: a plain name inside skins whose file, through any link,
// lies inside skins too. Anything else is treated as a missing skin.
bool IsSkinFileName(const std::string& skins, const std::string& name) {
    return skin_paths::IsPlainFileName(name) && skin_paths::ResolvesInside(skins + name, skins);
}

// Two names of one file: links and ".." resolved as far as the file system has them.
bool SameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    const std::filesystem::path first = std::filesystem::weakly_canonical(a, error);
    if (error) {
        return false;
    }
    const std::filesystem::path second = std::filesystem::weakly_canonical(b, error);
    return !error && first == second;
}

// Paths are file-system bytes; messages are system texts.
std::string PathForMessage(const std::string& path) {
    return ToSystemText(QString::fromUtf8(path.c_str(), static_cast<int>(path.size())));
}

void ShowMessage(const char* caption, const char* format, const std::string& path) {
    std::string text(format);
    const size_t at = text.find("%s");
    if (at != std::string::npos) {
        text.replace(at, 2, PathForMessage(path));
    }
    AppMessageBox().ShowMessage(caption, text);
}

// "name@2x.ext" for "name.ext" (and "name@2x" for a name without extension), in the same
// folder.
std::string DoubleSizePath(const std::string& path) {
    const size_t slash = path.rfind('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = path.rfind('.');
    const size_t at = dot == std::string::npos || dot <= nameStart ? path.size() : dot;
    return path.substr(0, at) + "@2x" + path.substr(at);
}

}  // namespace

CSkinResources::CSkinResources(std::string appFolder) : m_appFolder(std::move(appFolder)) {
    if (!m_appFolder.empty() && m_appFolder.back() != '/') {
        m_appFolder.push_back('/');
    }
}

CSkinResources::~CSkinResources() = default;

bool CSkinResources::LoadSkin(const std::string& iniFile, std::string* iniFileToStore) {
    if (iniFileToStore != nullptr) {
        *iniFileToStore = iniFile;
    }
    const std::string skins = GetModuleFolder() + kSkinsFolder;
    std::string skinPath = skins + iniFile;
    if (!IsSkinFileName(skins, iniFile) || !OpenSkinFile(skinPath.c_str())) {
        skinPath = skins + kDefaultSkinFile;
        if (!IsSkinFileName(skins, kDefaultSkinFile) || !OpenSkinFile(skinPath.c_str())) {
            ShowMessage(kApplicationName, "Error: Unable to read configuration file located in %s",
                        skinPath);
            return false;
        }
        if (iniFileToStore != nullptr) {
            *iniFileToStore = kDefaultSkinFile;
        }
    }
    ClearBitmaps();
    const std::string buttonFile =
        GetSkinString(skin_keys::kInit, skin_keys::kButtonFile, skin_keys::kButtonFileDefault);
    // "name.ini" has its pictures in the folder "name" beside it.
    std::string folder = skinPath.substr(0, skinPath.size() >= 4 ? skinPath.size() - 4 : 0);
    folder.push_back('/');
    m_skinFolder = folder;
    m_skinsFolder = skins;
    const std::string buttonPath = folder + buttonFile;
    if (!IsInsideSkin(skins, folder, buttonFile) || !m_buttonReader.Load(buttonPath)) {
        ShowMessage(kApplicationName, "Error: Unable to read configuration file located in %s",
                    buttonPath);
        return false;
    }
    m_pictures.background =
        GetBitmap(folder + GetSkinString(skin_keys::kInit, skin_keys::kBackground, ""));
    m_pictures.convBackground =
        GetBitmap(folder + GetSkinString(skin_keys::kInit, skin_keys::kConvBackground, ""));
    m_pictures.currencyBackground =
        GetBitmap(folder + GetSkinString(skin_keys::kInit, skin_keys::kCurrencyBackground, ""));
    m_pictures.tipCalcBackground =
        GetBitmap(folder + GetSkinString(skin_keys::kInit, skin_keys::kTipCalcBackground, ""));
    return true;
}

int CSkinResources::OpenSkinFile(const char* path) {
    if (path == nullptr) {
        return 0;
    }
    if (!m_skinFile) {
        m_skinFile = std::make_unique<CIniFile>();
    }
    if (!m_skinFile->Load(path)) {
        return 0;
    }
    m_skinFilePath = path;
    return 1;
}

int CSkinResources::SaveSkinFile(const std::string& path) {
    // Only the file the reader's content came from is written back: a skin file that could not
    // be read (unreadable, absent, refused) is never replaced by what the reader happens to hold.
    if (!m_skinFile || m_skinFilePath.empty() || !SameFile(path, m_skinFilePath)) {
        return 0;
    }
    return m_skinFile->Save(path);
}

std::string CSkinResources::GetSkinString(const char* section, const char* key, const char* def) {
    std::string value = def != nullptr ? def : "";
    if (m_skinFile) {
        m_skinFile->GetString(&value, section, key, def != nullptr ? def : "");
    }
    return value;
}

int CSkinResources::GetSkinInt(const char* section, const char* key, int def) {
    int value = def;
    if (m_skinFile) {
        m_skinFile->GetInt(&value, section, key, def);
    }
    return value;
}

QPoint CSkinResources::GetSkinPoint(const char* section, const char* key, int defX, int defY) {
    int x = defX;
    int y = defY;
    if (m_skinFile) {
        m_skinFile->GetPoint(&x, &y, section, key, defX, defY);
    }
    return QPoint(x, y);
}

uint32_t CSkinResources::GetSkinColor(const char* section, const char* key, uint32_t def) {
    uint32_t value = def;
    if (m_skinFile) {
        m_skinFile->GetColor(&value, section, key, def);
    }
    return value;
}

int CSkinResources::SetSkinString(const char* section, const char* key, const char* value) {
    return m_skinFile ? m_skinFile->SetString(section, key, value) : 0;
}

CSkinBitmap* CSkinResources::GetBitmap(const std::string& path) {
    if (path.empty()) {
        return nullptr;
    }
    const QString key = QString::fromUtf8(path.c_str(), static_cast<int>(path.size()));
    // A picture already decoded is served even when the cache is full; only a new one is
    // refused then, silently.
    for (int i = 0; i < m_count; ++i) {
        if (m_bitmaps[i].key.compare(key, Qt::CaseInsensitive) == 0) {
            return m_bitmaps[i].bitmap.get();
        }
    }
    if (m_count >= kMaxBitmaps) {
        return nullptr;
    }
    // Every picture is named relative to the skin folder and must stay there.
    const std::string& folder = m_skinFolder;
    const bool inside = !folder.empty() && path.compare(0, folder.size(), folder) == 0 &&
                        IsInsideSkin(m_skinsFolder, folder, path.substr(folder.size()));
    auto bitmap = std::make_unique<CSkinBitmap>();
    if (!inside || !bitmap->LoadFromFile(path)) {
        ShowMessage("Error", "Unable to load File: %s", path);
        return nullptr;
    }
    // A double-size picture beside it serves high-density screens; it is optional, so one
    // that is missing, misshapen or outside the skin is passed over without a word.
    const std::string doublePath = DoubleSizePath(path);
    std::error_code ignored;
    if (!doublePath.empty() && std::filesystem::exists(doublePath, ignored) &&
        IsInsideSkin(m_skinsFolder, folder, doublePath.substr(folder.size()))) {
        bitmap->LoadDoubleFromFile(doublePath);
    }
    // Like the count of pictures, their memory is bounded; one past it is refused silently.
    if (bitmap->HasDouble() && m_cachedBytes + bitmap->Bytes() > kMaxCachedBytes) {
        bitmap->DropDouble();
    }
    const int64_t bytes = bitmap->Bytes();
    if (m_cachedBytes + bytes > kMaxCachedBytes) {
        return nullptr;
    }
    CachedBitmap& entry = m_bitmaps[m_count];
    entry.key = key;
    entry.bitmap = std::move(bitmap);
    m_cachedBytes += bytes;
    ++m_count;
    return entry.bitmap.get();
}

void CSkinResources::ClearBitmaps() {
    for (CachedBitmap& entry : m_bitmaps) {
        entry.key.clear();
        entry.bitmap.reset();
    }
    m_count = 0;
    m_cachedBytes = 0;
    m_pictures = SkinPictures();
}

void CSkinResources::SetClearType(bool on) {
    if (on != m_clearType) {
        m_clearType = on;
        m_fonts.clear();
        m_hasDefaultFont = false;
    }
}

const CSkinResources::CachedFont& CSkinResources::FontFor(int height, int weight,
                                                          const char* face) {
    const std::string faceName = face != nullptr ? face : "";
    const FontKey key(faceName, height, weight, m_clearType);
    auto found = m_fonts.find(key);
    if (found != m_fonts.end()) {
        return found->second;
    }
    const QString family = FromSystemText(faceName);
    RegisterSkinFonts(family);
    if (m_fonts.size() >= kMaxCachedFonts) {
        m_fonts.clear();
    }
    QFont font(family);
    // A positive height is the whole cell, a negative one the character height alone, zero the
    // default.
    int cell = height == 0 ? kDefaultFontHeight : height;
    cell = std::clamp(cell, -kMaxFontHeight, kMaxFontHeight);
    int pixelSize = std::abs(cell);
    if (cell > 0) {
        QFont probe = font;
        probe.setPixelSize(100);
        const QFontMetricsF probeMetrics(probe);
        const double cellPerEm = (probeMetrics.ascent() + probeMetrics.descent()) / 100.0;
        if (cellPerEm > 0.0) {
            pixelSize = static_cast<int>(std::lround(cell / cellPerEm));
        }
    }
    font.setPixelSize(std::max(1, pixelSize));
    const int qtWeight = weight <= 0 ? 400 : std::min(weight, 1000);
    font.setWeight(static_cast<QFont::Weight>(qtWeight));
    font.setStyleStrategy(m_clearType ? QFont::PreferAntialias : QFont::NoAntialias);
    CachedFont cached;
    cached.font = font;
    cached.ascent = QFontMetrics(font).ascent();
    return m_fonts.emplace(key, cached).first->second;
}

const QFont& CSkinResources::SkinFont(int height, int weight, const char* face) {
    return FontFor(height, weight, face).font;
}

int CSkinResources::MeasureSkinText(int height, int weight, const char* face, const char* text) {
    if (text == nullptr) {
        return 0;
    }
    return QFontMetrics(FontFor(height, weight, face).font).horizontalAdvance(FromSystemText(text));
}

void CSkinResources::DrawSkinText(int x, int y, int height, int weight, const char* face,
                                  const char* text, QImage* surface, uint32_t color,
                                  int alignment) {
    if (text == nullptr) {
        return;
    }
    if (m_textSink != nullptr) {
        SkinTextRecord record;
        record.text = text;
        record.x = x;
        record.y = y;
        record.height = height;
        record.weight = weight;
        record.face = face != nullptr ? face : "";
        record.color = color;
        record.alignment = alignment;
        m_textSink->OnSkinText(record);
    }
    if (surface == nullptr || surface->isNull()) {
        return;
    }
    const CachedFont& cached = FontFor(height, weight, face);
    const QString unicode = FromSystemText(text);
    const int width = QFontMetrics(cached.font).horizontalAdvance(unicode);
    int left = x;
    if (alignment == 1) {
        left = x - width / 2;
    } else if (alignment != 0) {
        left = x - width;
    }
    QPainter painter(surface);
    painter.setRenderHint(QPainter::TextAntialiasing, m_clearType);
    painter.setFont(cached.font);
    painter.setPen(QColor(PixelFromColorRef(color)));
    painter.drawText(QPoint(left, y + cached.ascent), unicode);
}

const QFont& CSkinResources::DefaultFont() {
    if (!m_hasDefaultFont) {
        m_defaultFont =
            FontFor(kDefaultFontHeight, kDefaultFontWeight, skin_keys::kDefaultFace).font;
        m_hasDefaultFont = true;
    }
    return m_defaultFont;
}

void CSkinResources::SetChildFonts(QWidget* window) {
    if (window == nullptr) {
        return;
    }
    const QFont& font = DefaultFont();
    const auto children = window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        child->setFont(font);
    }
}

void CSkinResources::FormatShortDate(std::string* buffer, int day, int month, int year) {
    if (buffer == nullptr) {
        return;
    }
    static const CQtLocale desktop;
    const ILocale& locale = m_locale != nullptr ? *m_locale : desktop;
    // A date that does not exist leaves the buffer as it was.
    CRegionalFormat::FormatShortDate(day, month, year, locale.Data(), buffer);
}

bool CSkinResources::PointInBox(int x, int y, int left, int top, int right, int bottom) {
    return left <= x && x <= right && top <= y && y <= bottom;
}

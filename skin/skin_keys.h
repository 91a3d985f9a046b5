#pragma once

// The names of the skin file's and the button file's sections and keys that the application
// reads and writes, each written once. The keys of a group's buttons ("Btn1", "Coord1", ...)
// are made from their prefixes and a number.
namespace skin_keys {

// Section [Init] of the skin file: the button file and the pictures of the whole window.
inline constexpr const char* kInit = "Init";
inline constexpr const char* kButtonFile = "Button";
inline constexpr const char* kButtonFileDefault = "Button.ini";
inline constexpr const char* kBackground = "Background";
inline constexpr const char* kConvBackground = "ConvBackground";
inline constexpr const char* kCurrencyBackground = "CurrencyBackground";
inline constexpr const char* kTipCalcBackground = "TipCalcBackground";
inline constexpr const char* kConvMarkerImage = "ConvMarkerImage";
inline constexpr const char* kConvMarkerImageDefault = "conversion_marker";

// A group's section names its layout section and its buttons; the layout section has the
// count and the buttons' points.
inline constexpr const char* kLocation = "Location";
inline constexpr const char* kNumberOfButtons = "NumberOfButtons";
inline constexpr const char* kButtonPrefix = "Btn";
inline constexpr const char* kCoordPrefix = "Coord";
inline constexpr const char* kSmallButtonLocations = "SmallButtonLocations";
inline constexpr const char* kLargeButtonLocations = "LargeButtonLocations";

// The display and the tool views: their menu button and read-out text.
inline constexpr const char* kMenuLocation = "BtnMenuLocation";
inline constexpr const char* kMenu = "BtnMenu";
inline constexpr const char* kMenuDefault = "MenuButton";
inline constexpr const char* kTextFont = "TextFont";
inline constexpr const char* kTextColor = "TextColor";
inline constexpr const char* kTextHeight = "TextHeight";
inline constexpr const char* kTextWeight = "TextWeight";
inline constexpr const char* kDefaultFace = "Tahoma";

// The views' sections: optional shifts down of their captions and of their values.
inline constexpr const char* kCaptionShift = "CaptionShift";
inline constexpr const char* kValueShift = "ValueShift";

// The display's section of the skin file, and where its rows lie: the top and height of the
// indicator row (status, angle unit, memories), the top of the number and the leftmost column
// the number may reach (a longer number is drawn in a smaller face).
inline constexpr const char* kDisplay = "Display";
inline constexpr const char* kStatusTop = "StatusTop";
inline constexpr const char* kStatusHeight = "StatusHeight";
inline constexpr const char* kNumberTop = "NumberTop";
inline constexpr const char* kNumberLeft = "NumberLeft";

// The history window's section of the skin file: its colours (and kTextColor, kTextFont).
// Without them the window takes the display's text colour and face.
inline constexpr const char* kHistory = "History";
inline constexpr const char* kBackColor = "BackColor";
inline constexpr const char* kSelectColor = "SelectColor";
inline constexpr const char* kSelectTextColor = "SelectTextColor";

// The tool views' selectors: where each sits and the button section it is drawn from.
inline constexpr const char* kFromLocation = "BtnFromLocation";
inline constexpr const char* kFrom = "BtnFrom";
inline constexpr const char* kFromDefault = "ConvertFromButton";
inline constexpr const char* kToLocation = "BtnToLocation";
inline constexpr const char* kTo = "BtnTo";
inline constexpr const char* kToDefault = "ConvertToButton";
inline constexpr const char* kConversionLocation = "BtnConversionLocation";
inline constexpr const char* kConversion = "BtnConversion";
inline constexpr const char* kConversionDefault = "ConversionButton";
inline constexpr const char* kPercentageLocation = "BtnPercentageLocation";
inline constexpr const char* kPercentage = "BtnPercentage";
inline constexpr const char* kPercentageDefault = "PercentageButton";
inline constexpr const char* kNumPeopleLocation = "BtnNumPeopleLocation";
inline constexpr const char* kNumPeople = "BtnNumPeople";
inline constexpr const char* kNumPeopleDefault = "NumPeopleButton";

// A button's section of the button file.
inline constexpr const char* kButtonType = "BtnType";
inline constexpr const char* kButtonId = "BtnId";
inline constexpr const char* kButtonStyle = "BtnStyle";
inline constexpr const char* kFontStyle = "FontStyle";
inline constexpr const char* kButtonImageSmall = "BtnImageSmall";
inline constexpr const char* kButtonImageLarge = "BtnImageLarge";
inline constexpr const char* kFontImageSmall = "FontImageSmall";
inline constexpr const char* kFontImageLarge = "FontImageLarge";
// The button file's [Init]: the sizes and offsets of the faces and labels.
inline constexpr const char* kButtonDimensionSmall = "BtnDimensionSmall";
inline constexpr const char* kButtonDimensionLarge = "BtnDimensionLarge";
inline constexpr const char* kFontDimensionSmall = "FntDimensionSmall";
inline constexpr const char* kFontDimensionLarge = "FntDimensionLarge";
inline constexpr const char* kFontOffsetSmall = "FntOffSetSmall";
inline constexpr const char* kFontOffsetLarge = "FntOffSetLarge";

// The menu button's section of the button file.
inline constexpr const char* kMenuItemWidth = "MenuItemWidth";
inline constexpr const char* kMenuItemHeight = "MenuItemHeight";
// Optional colours of the menu: the highlighted entry, its text, the separator lines.
inline constexpr const char* kMenuHighlightColor = "HighlightColor";
inline constexpr const char* kMenuHighlightTextColor = "HighlightTextColor";
inline constexpr const char* kMenuSeparatorColor = "SeparatorColor";

}  // namespace skin_keys

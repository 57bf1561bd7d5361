/*
 * Holds plain values with defaults and no logic: nothing here checks a value or asks for a
 * repaint, so code that changes a setting must arrange any redraw itself.
 */
#pragma once
// The editor's settings: font, colours, marks, scroll bars, read-only.

#include "editor/EditorConstants.h"

#include <cstdint>
#include <string>

namespace qorvex {

enum class TBorderStyle { bsNone, bsSingle };

struct TFont {
    std::string Name;
    int Size = 0;
    TColor Color = clBlack;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    int Charset = 1; // DEFAULT_CHARSET
    // Compares every member, so fonts that differ only in colour are unequal.
    friend bool operator==(const TFont&, const TFont&) = default;
};

struct TKelSettings {
    // Fills Name, Size and Color by declaration order; reordering TFont's members breaks this.
    TFont FFont{"FixedSys", 14, clBlack};
    TBorderStyle FBorderStyle = TBorderStyle::bsNone;
    bool FWantTabs = true;
    TColor FColor = clWhite;
    TColor FMarkColor = clTeal;
    TColor FURLColor = clBlue;
    TColor FInyoColor = clGray;
    std::uint8_t FFastScrollRows = 2;
    bool FHorzScrollBar = false;
    bool FVertScrollBar = true;
    bool FShowEofMark = true;
    bool FShowReturnMark = true;
    bool FShowWideSpaceMark = true;
    std::string FInyostr = ">";
    bool FColorPrintF = true;
    TColor FSelColor = clBlack;
};

} // namespace qorvex

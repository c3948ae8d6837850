#pragma once

#include <QtGlobal>

// How much of a skin Morvanta reads, and so how much it lets the editor make.
//
// A page or popup of a real skin holds up to 20 elements of a kind, as the phone's
// tables do, a real skin a few dozen pages and popups, and its files a few hundred
// kilobytes at most; the benchmark skin has 100 pages and 100 popups of 20 elements
// per kind. Each limit lies well beyond all of that, so no real skin meets one, but
// together they keep what a skin costs bounded: without them a small main file with
// a million PAGE lines, or one page file named by hundreds of them, would take every
// byte of memory. The largest skin they allow opens in well under a second and takes
// about 100 MiB (bench/bench_skinlimits).
//
// Reading refuses a main skin file past a limit, and marks a page or popup file past
// one as not read (it is kept as it is at save). The editor adds no page, popup or
// element past them, and saving writes no line or file that reading would refuse.
namespace SkinLimits {

// PAGE and POPUP lines of the main skin file.
constexpr int MaxPages = 500;
constexpr int MaxPopups = 500;

// Records of one kind (BUTTON, LABEL, LOCATION ...) in one page or popup file: five
// times the phone's 20.
constexpr int MaxSlots = 100;

// Bytes of the values of one line together, as the model holds them: without the
// keyword, the commas, and the blanks and quotes around each value. The longest record
// a real skin needs, a masked button with four picture paths of 255 bytes each, holds
// about 1 KiB. What is measured is what writing keeps, so a line read within the limit
// is written within it, and one written is read again.
constexpr int MaxValueBytesPerLine = 4096;

// Bytes of one main, page or popup file. At the other limits a page file holds at
// most 9 kinds × MaxSlots lines, 3.6 MiB, and a main file MaxPages + MaxPopups lines,
// 4 MiB less a little: everything within the limits can be written.
constexpr qint64 MaxFileSize = 4 * 1024 * 1024;

// Bytes of all page and popup files read for one skin together, a file named by
// several rows counted for each: sixteen files of MaxFileSize.
constexpr qint64 MaxPlaneFileBytes = 16 * MaxFileSize;

}

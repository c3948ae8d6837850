#pragma once

#include "propertydialog.h"

#include <QByteArray>
#include <QColor>

#include <array>

class ColorWell;
class QLineEdit;
class QSlider;

// The properties of a page's today view: its top and height, the colours of normal and
// selected text and of the highlight, and the highlight's opacity, with a preview of a
// normal and a selected row. Nothing reaches the working copy before OK.
class TodayWindow : public PropertyDialog
{
    Q_OBJECT

public:
    TodayWindow(SkinDocument &document, Prompts &prompts, QWidget *parent = nullptr);

    // Redraws the selected row's preview: the highlight at the slider's opacity on its
    // left half, at full strength on its right.
    void SetColorSelectedCan(const QColor &highlight);

protected:
    void okPressed() override;

private:
    enum Entry { TextEntry, SelectedEntry, HighlightEntry };

    void buildFields();
    void buildColorWells();
    void buildPreviews();
    void showRecord();
    ColorWell *colorRow(int row, const QString &caption, QWidget *group);
    void colorPicked(Entry entry, const QColor &color);
    void showNormalRow(const QColor &text);
    void showSelectedRow();

    bool validate();
    bool checkStorable();
    void storeRecord();

    QLineEdit *yelement = nullptr;
    QLineEdit *heightElement = nullptr;
    std::array<ColorWell *, 3> m_wells{};
    QSlider *SliderHiglight = nullptr;
    QLabel *NormalCanvas = nullptr;
    QLabel *SelectedCanvas = nullptr;
    // Text colour, selected-text colour and highlight colour, as they will be stored.
    std::array<QByteArray, 3> TempColors;
    // What the previews show.
    QColor m_selectedText;
    QColor m_highlight;
};

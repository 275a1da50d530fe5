// "Convert to Palette-based": the built-in palettes in a list, with a preview of the picture
// mapped onto the chosen one. The window keeps its choice and the dithering box between
// openings; APPLY hands them to the caller, which runs the mapping on the picture.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <functional>

#include "core/bitmap32.h"
#include "tools/tool_window.h"

class PaletteWindow : public ToolWindow {
    Q_OBJECT

  public:
    // The preview: the whole picture stretched to this square, its aspect ratio not kept.
    static constexpr int kPreviewSide = 251;
    // What APPLY asks for: the palette's name and whether to dither.
    using Apply = std::function<void(const QString& name, bool dither)>;

    explicit PaletteWindow(QWidget* parent);

    // Shows the window (modal, returning at once) for `picture`; the preview shows it unmapped
    // until the next choice. APPLY with a palette chosen calls `apply` and closes the window.
    void Open(const TBitmap32& picture, Apply apply);

    // The list's choice (-1 for none) and what the preview shows.
    int ChosenPalette() const { return paletteList_->currentRow(); }
    const TBitmap32& Preview() const { return shown_; }

  private:
    void ShowPreview();
    void ApplyClicked();
    void Release();

    QListWidget* paletteList_;
    QCheckBox* ditherBox_;
    QLabel* previewImage_;
    QPushButton* applyButton_;
    QPushButton* cancelButton_;
    TBitmap32 stretched_;  // the picture in the preview's size, while the window is open
    TBitmap32 shown_;
    int shownPalette_ = -1;  // the palette the preview shows mapped, -1 while unmapped
    bool shownDither_ = false;
    Apply apply_;
};

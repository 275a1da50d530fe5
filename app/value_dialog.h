// The value dialog: a panel of the main window with a caption, a slider, a number box with
// up/down arrows, a live preview of a crop of the picture that can be dragged, OK and Cancel.
// The state lives in the effect controller; this panel shows it and forwards the user's input.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QWidget>

#include "core/bitmap32.h"

class EffectController;

// The preview: paints a bitmap centred at scale 1 and reports mouse drags.
class PreviewImage : public QWidget {
    Q_OBJECT

  public:
    explicit PreviewImage(QWidget* parent = nullptr);
    void Show(TBitmap32 bitmap);
    const TBitmap32& Shown() const { return shown_; }

  signals:
    void MouseDown(int x, int y);
    void MouseMove(int x, int y);
    void MouseUp();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    TBitmap32 shown_;
};

class ValueDialog : public QWidget {
    Q_OBJECT

  public:
    ValueDialog(EffectController& effects, QWidget* parent = nullptr);

    // ShowValueDialog: prepares the controller's dialog state and shows the panel with the
    // preview at the default value.
    void ShowValueDialog(int pendingId, const QString& caption, int minimum, int defaultValue,
                         int maximum);
    int Value() const;

    // OK and Cancel.
    void Accept();
    void Cancel();

  private:
    void SliderMoved(int position);
    void ValueEdited();
    void Step(int delta);
    void ShowPreview();

    EffectController& effects_;
    QLabel* captionLabel_ = nullptr;
    QScrollBar* slider_ = nullptr;
    QLineEdit* valueEdit_ = nullptr;
    PreviewImage* preview_ = nullptr;
};

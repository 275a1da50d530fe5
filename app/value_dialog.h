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

// Image322: paints a bitmap centred at scale 1 and reports mouse drags.
class TPreviewImage : public QWidget {
    Q_OBJECT

  public:
    explicit TPreviewImage(QWidget* parent = nullptr);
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

class TValueDialog : public QWidget {
    Q_OBJECT

  public:
    TValueDialog(EffectController& effects, QWidget* parent = nullptr);

    // ShowValueDialog: prepares the controller's dialog state and shows the panel with the
    // preview at the default value.
    void ShowValueDialog(int pendingId, const QString& caption, int minimum, int defaultValue,
                         int maximum);
    int Value() const;

    void Panel10Click();  // OK
    void Panel11Click();  // Cancel

  private:
    void ScrollBar1Change(int position);
    void Edit4Change();
    void Step(int delta);
    void ShowPreview();

    EffectController& effects_;
    QLabel* label46_ = nullptr;
    QScrollBar* scrollBar1_ = nullptr;
    QLineEdit* edit4_ = nullptr;
    TPreviewImage* image322_ = nullptr;
};

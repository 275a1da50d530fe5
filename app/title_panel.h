// A title panel drawn by the program for its borderless windows: pressing the mouse on it
// moves the window, a double click toggles maximised (when the window allows it).
#pragma once

#include <QLabel>
#include <QWidget>

class TitlePanel : public QWidget {
    Q_OBJECT

  public:
    explicit TitlePanel(const QString& title, QWidget* parent = nullptr);
    void SetTitle(const QString& title) { caption_->setText(title); }

  signals:
    void DoubleClicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    QLabel* caption_;
};

// A corner grip: pressing the mouse on it resizes the window from its bottom-right corner.
class ResizeGrip : public QLabel {
    Q_OBJECT

  public:
    explicit ResizeGrip(QWidget* parent = nullptr);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// Starts a system move (or resize) of the top-level window holding `widget`.
void StartWindowMove(QWidget* widget);

// The frame shared by every tool window: borderless, with a title panel that moves
// the window and a close button. Tool windows are made once at start and only shown and hidden.
#pragma once

#include <QDialog>
#include <QVBoxLayout>
#include <initializer_list>

class TitlePanel;

class ToolWindow : public QDialog {
    Q_OBJECT

  public:
    ToolWindow(const QString& objectName, const QString& title, QWidget* parent);

  protected:
    // The area under the title panel, where each window puts its controls.
    QVBoxLayout* Body() const { return body_; }
    // Adds the buttons in a row at the right of the body, as every tool window ends.
    void AddButtonRow(std::initializer_list<QWidget*> buttons);

  private:
    TitlePanel* titlePanel_;
    QVBoxLayout* body_;
};

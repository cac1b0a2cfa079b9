#pragma once
// A small vertical up-down control of two arrows, not attached to an edit.
// Its position counts steps between a minimum and a maximum and never wraps.
// Click() is emitted only after the user has really moved the position (an
// arrow clicked, the Up/Down key while it has the focus, or a notch of the
// mouse wheel over it); setting the position from the program never emits it.
#include <QWidget>

class TUpDown : public QWidget {
    Q_OBJECT
    // Set by the window's form, in this order.
    Q_PROPERTY(int Min READ Min WRITE SetMin)
    Q_PROPERTY(int Max READ Max WRITE SetMax)
    Q_PROPERTY(int Position READ Position WRITE SetPosition)

  public:
    explicit TUpDown(QWidget* parent = nullptr);

    int Min() const { return min_; }
    int Max() const { return max_; }
    int Position() const { return position_; }

    // A maximum below the minimum is kept as set, but the position never
    // goes below the minimum: the control then rests at its minimum.
    void SetMin(int value);
    void SetMax(int value);
    void SetPosition(int value);

    QSize sizeHint() const override { return {16, 21}; }

  signals:
    void Click();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // One notch (120 eighths of a degree) is one step, up for up; a wheel of
    // finer resolution steps once its turns add up to a notch.
    void wheelEvent(QWheelEvent* event) override;

  private:
    enum class Arrow { None, Up, Down };
    int Top() const { return max_ > min_ ? max_ : min_; }
    int Clamped(int value) const;
    void UserStep(int delta);
    // Repaints and tells a screen reader the new position.
    void Moved();
    QRect ArrowRect(Arrow arrow) const;

    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
    Arrow pressed_ = Arrow::None;
    int wheelTurn_ = 0; // eighths of a degree not yet stepped, in one direction
};

#pragma once
#include <QAbstractButton>
#include <QColor>

// A glass button: a rounded body in its back colour with a white shine over the upper half,
// a black inner and a white outer border, a glow while the mouse is over it or it is pressed,
// bold white text and a small picture on the left.
class GlassButton : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QColor backColor READ backColor WRITE setBackColor)
    Q_PROPERTY(QColor glowColor READ glowColor WRITE setGlowColor)
public:
    explicit GlassButton(QWidget* parent = nullptr);

    QColor backColor() const { return m_back; }
    void setBackColor(const QColor& c);
    QColor glowColor() const { return m_glow; }
    void setGlowColor(const QColor& c);
    int cornerRadius() const { return m_radius; }
    void setCornerRadius(int r);
    QColor innerBorderColor() const { return m_inner; }
    QColor outerBorderColor() const { return m_outer; }
    QColor shineColor() const { return m_shine; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    QColor m_back;
    QColor m_glow;
    QColor m_inner = Qt::black;
    QColor m_outer = Qt::white;
    QColor m_shine = Qt::white;
    int m_radius = 8;
    bool m_hover = false;
};

#pragma once
#include <QLabel>
#include <QPixmap>

// A picture control that shows its picture scaled in proportion and centred, following the
// control's size (the stretch-proportional-centre mode of the photo windows).
class PictureView : public QLabel {
    Q_OBJECT
public:
    explicit PictureView(QWidget* parent = nullptr);
    void setPicture(const QPixmap& picture);
    void clearPicture();
    const QPixmap& picture() const { return m_picture; }
    // The size the picture is drawn at now.
    QSize shownSize() const;

signals:
    void clicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void rescale();
    QPixmap m_picture;
};

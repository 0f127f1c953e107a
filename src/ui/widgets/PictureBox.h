#pragma once
#include <QImage>
#include <QLabel>

// A picture shown proportionally and centred in its box, acting as a button when clicked
// (zoom, clear). Holds the full image so that a zoom gets the original.
class PictureBox : public QLabel {
    Q_OBJECT
public:
    explicit PictureBox(const QString& objectName, QWidget* parent = nullptr);
    void setImage(const QImage& image);
    const QImage& image() const { return m_image; }

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rescale();
    QImage m_image;
};

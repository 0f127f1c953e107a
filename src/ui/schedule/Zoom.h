#pragma once
#include <QDialog>

class PictureView;

// TfrmZoom: any picture of the system shown enlarged in a fixed 660 by 500 window.
class TfrmZoom : public QDialog {
    Q_OBJECT
public:
    explicit TfrmZoom(QWidget* parent = nullptr);
    // The screens put their picture here before showing the window.
    void setPicture(const QPixmap& picture);
    PictureView* imgZoom() const { return m_img; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    PictureView* m_img;
};

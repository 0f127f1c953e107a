#pragma once
#include <QDialog>

class SlideShowState;
class QPushButton;

// TfrmSelectSlide: chooses between the current dive's photos and all photos for the slideshow.
// Closing it with the close box keeps the previous choice.
class TfrmSelectSlide : public QDialog {
    Q_OBJECT
public:
    TfrmSelectSlide(SlideShowState& slideshow, QWidget* parent = nullptr);

private:
    void choose(bool allDives);
    SlideShowState& m_slideshow;
};

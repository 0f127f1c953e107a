#pragma once
#include "schedule/DivePhotos.h"
#include <QDialog>
#include <functional>

class PictureView;
class QTimer;
class TdtmMain;
class UiServices;
class TfrmSelectSlide;

// TfrmSlideShow: the dive photos full screen, one every 10 seconds; a click closes it.
class TfrmSlideShow : public QDialog {
    Q_OBJECT
public:
    TfrmSlideShow(TdtmMain& dm, UiServices& ui, QWidget* parent = nullptr);

    SlideShowState& state() { return m_state; }
    // Maximised and modal; returns when the slideshow closes.
    void ShowModal();

public slots:
    // The timer's tick: the next photo of the mode's dataset.
    void SlideTick();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void startShow();
    void closeShow();

    SlideShowState m_state;
    UiServices& m_ui;
    PictureView* m_img;
    QTimer* m_timer;
};

// The main window's two ways to the slideshow of all dives.
// Button btnSlideshow: the shown screen keeps its data; wait cursor until the slideshow closes.
void ViewSlideshowFromButton(TfrmSlideShow& slideshow, UiServices& ui);
// Menu item "Dive Slideshow": the main window's ResetNavigation runs first, which closes the
// main store, so the screen left in the panel shows no data afterwards.
void ViewSlideshowFromMenu(TfrmSlideShow& slideshow, const std::function<void()>& resetNavigation);
// The dive plan screen's slideshow: the chooser, then the slideshow in the chosen mode.
void ViewDiveSlideshow(TfrmSelectSlide& chooser, TfrmSlideShow& slideshow);

/*
 * A frameless, maximised, modal dialog that shows photos from SlideShowState full screen. Showing
 * it starts a 10-second timer and queues the first picture, and each tick asks the state for the
 * next one. A click on the picture, or an empty dataset, stops the timer and closes the dialog.
 * The free functions set the mode, and in one case reset navigation, before showing it.
 */
#include "SlideShow.h"
#include "PictureView.h"
#include "ScheduleWindows.h"
#include "SelectSlide.h"
#include "base/Trace.h"
#include "app/UiServices.h"
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

TfrmSlideShow::TfrmSlideShow(TdtmMain& dm, UiServices& ui, QWidget* parent)
    : QDialog(parent), m_state(dm), m_ui(ui), m_img(new PictureView(this)), m_timer(new QTimer(this)) {
    AddTrace(QStringLiteral("Slide Show -> Form Creation"));
    setObjectName(QStringLiteral("frmSlideShow"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    TakeWindowColour(this);
    m_img->setObjectName(QStringLiteral("imgSlideShow"));
    m_img->setCursor(Qt::PointingHandCursor);
    m_img->setToolTip(QStringLiteral("click to close"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_img);
    m_timer->setObjectName(QStringLiteral("timSlideshow"));
    // 10000 ms gives one photo every 10 seconds; the timer starts only when the dialog is shown.
    m_timer->setInterval(10000);
    m_timer->stop();
    // The mode starts as CurrentDive until a chooser or a View function sets it.
    m_state.setMode(SlideShowState::Mode::CurrentDive);
    connect(m_timer, &QTimer::timeout, this, &TfrmSlideShow::SlideTick);
    connect(m_img, &PictureView::clicked, this, [this] {
        AddTrace(QStringLiteral("Slide Show -> Close Slide Show"));
        closeShow();
    });
}

void TfrmSlideShow::ShowModal() {
    setWindowState(windowState() | Qt::WindowMaximized);
    exec();
}

void TfrmSlideShow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    AddTrace(QStringLiteral("Slide Show -> Show Form"));
    m_timer->start();
    // The whole screen even where no window manager maximizes it: a small photo would otherwise
    // leave a window the size of the photo.
    if (const QScreen* sc = screen())
        setGeometry(sc->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    // The first picture loads once the window is up, so that a failure can close it again.
    QMetaObject::invokeMethod(this, &TfrmSlideShow::startShow, Qt::QueuedConnection);
}

void TfrmSlideShow::hideEvent(QHideEvent* event) {
    m_timer->stop();
    QDialog::hideEvent(event);
}

void TfrmSlideShow::startShow() {
    // The queued call can arrive after the dialog has already closed; then nothing is loaded.
    if (!isVisible())
        return;
    const QImage first = m_state.start();
    // A null first picture means there is nothing to show: the user is told, and the dialog closes
    // at once.
    if (first.isNull()) {
        m_ui.information(QStringLiteral("There are no images to show"));
        closeShow();
        return;
    }
    m_img->setPicture(QPixmap::fromImage(first));
}

void TfrmSlideShow::SlideTick() {
    const QImage img = m_state.next();
    if (!img.isNull()) // an unreadable file leaves the previous picture
        m_img->setPicture(QPixmap::fromImage(img));
}

void TfrmSlideShow::closeShow() {
    m_timer->stop();
    reject();
}

void ViewSlideshowFromButton(TfrmSlideShow& slideshow, UiServices& ui) {
    BusyCursor busy(ui);
    AddTrace(QStringLiteral("Main -> View Slideshow"));
    // AllDives is set on every call, overriding any choice made earlier in the chooser.
    slideshow.state().setMode(SlideShowState::Mode::AllDives);
    slideshow.ShowModal();
}

void ViewSlideshowFromMenu(TfrmSlideShow& slideshow, const std::function<void()>& resetNavigation) {
    AddTrace(QStringLiteral("Main -> View Slideshow"));
    if (resetNavigation)
        resetNavigation();
    slideshow.state().setMode(SlideShowState::Mode::AllDives);
    slideshow.ShowModal();
}

void ViewDiveSlideshow(TfrmSelectSlide& chooser, TfrmSlideShow& slideshow) {
    // exec's result is ignored, so closing the chooser with its close box still starts the
    // slideshow, using the mode left from before.
    chooser.exec();
    slideshow.ShowModal();
}

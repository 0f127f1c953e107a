/*
 * A small modal chooser that sets the mode on a shared SlideShowState. Current Dive and All Dives
 * each write a trace line, set the mode and accept.
 */
#include "SelectSlide.h"
#include "ScheduleWindows.h"
#include "base/Trace.h"
#include "schedule/DivePhotos.h"
#include <QHBoxLayout>
#include <QPushButton>

TfrmSelectSlide::TfrmSelectSlide(SlideShowState& slideshow, QWidget* parent)
    : QDialog(parent), m_slideshow(slideshow) {
    AddTrace(QStringLiteral("Select Slide -> Form Creation"));
    setObjectName(QStringLiteral("frmSelectSlide"));
    setWindowTitle(QStringLiteral("Select the photos for the slideshow"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    TakeWindowColour(this);
    auto* current = new QPushButton(QStringLiteral("Current Dive"), this);
    current->setObjectName(QStringLiteral("btnCurrent"));
    current->setToolTip(QStringLiteral("view the slideshow using current dive photos"));
    auto* all = new QPushButton(QStringLiteral("All Dives"), this);
    all->setObjectName(QStringLiteral("btnAll"));
    all->setToolTip(QStringLiteral("view the slideshow using ALL dive photos"));
    for (QPushButton* b : {current, all}) {
        b->setMinimumSize(140, 40);
        // Not auto-default, so Enter does not press whichever button has the focus.
        b->setAutoDefault(false);
    }
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);
    layout->addWidget(current);
    layout->addWidget(all);
    connect(current, &QPushButton::clicked, this, [this] { choose(false); });
    connect(all, &QPushButton::clicked, this, [this] { choose(true); });
}

// The mode is written before accept, so it is in place when the caller's exec returns. Closing
// with the close box reaches neither call and leaves the mode as it was.
void TfrmSelectSlide::choose(bool allDives) {
    AddTrace(allDives ? QStringLiteral("Select Slide -> All Selected")
                      : QStringLiteral("Select Slide -> Current Selected"));
    m_slideshow.setMode(allDives ? SlideShowState::Mode::AllDives : SlideShowState::Mode::CurrentDive);
    accept();
}

/*
 * Builds the frameless, always-on-top splash window as a 280 by 278 label. The label holds the
 * splash SVG, drawn onto a transparent pixmap and centred on the primary screen's free area. The
 * ui resources are registered first, because the picture is read from them.
 */
#include "Splash.h"
#include "UiResources.h"
#include "app/SharedState.h"
#include "app/ShellTexts.h"
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QSvgRenderer>

TfrmSplash::TfrmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    EnsureUiResources();
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(ShellTexts::SplashCaption());
    setFixedSize(280, 278);
    // The window colour is the transparent colour: only the picture is seen.
    setAttribute(Qt::WA_TranslucentBackground);
    m_img = new QLabel(this);
    m_img->setObjectName(QStringLiteral("imgJaws"));
    m_img->setGeometry(0, 0, 280, 278);
    m_img->setAlignment(Qt::AlignCenter);
    // The pixmap is filled with transparent first, so the parts the SVG leaves empty stay
    // see-through over the translucent window.
    QPixmap pm(280, 278);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    QSvgRenderer(QStringLiteral(":/ui/splash.svg")).render(&p, QRectF(0, 0, 280, 278));
    p.end();
    m_img->setPixmap(pm);
    // With no primary screen the window keeps its default position.
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

void TfrmSplash::showEvent(QShowEvent* e) {
    // Set again at every showing, as the transparent colour is.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, AppColours::Window());
    setPalette(pal);
    QWidget::showEvent(e);
}

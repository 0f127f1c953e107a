/*
 * Builds a fixed-size dialog with a read-only warning text on the left and, on the right, a
 * rendered picture with a contact text block laid over its upper part. Both text panes go through
 * one styling helper so they blend into the window colour. The contact pane then switches its
 * background to transparent so the picture shows through it. The default Close button accepts the
 * dialog.
 */
#include "About.h"
#include "UiResources.h"
#include "app/Product.h"
#include "app/SharedState.h"
#include "app/ShellTexts.h"
#include "base/Trace.h"
#include "app/Version.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QSvgRenderer>

// Turns a memo into a borderless, read-only text block with no scroll bars, white text on the
// window colour and a Tahoma font of the given pixel height. A caller may restyle it afterwards,
// as the contact pane does.
static void paintOnWindowColour(QPlainTextEdit* memo, int pixelSize) {
    memo->setReadOnly(true);
    memo->setFrameShape(QFrame::NoFrame);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setStyleSheet(
        QStringLiteral("QPlainTextEdit { background: %1; color: white; }").arg(AppColours::Window().name()));
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(pixelSize);
    memo->setFont(f);
}

TfrmAbout::TfrmAbout(QWidget* parent) : QDialog(parent) {
    EnsureUiResources();
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About ZelmarSoftware"));
    AddTrace(QStringLiteral("About -> All about ZelmarSoftware"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, AppColours::Window());
    setPalette(pal);

    m_warning = new QPlainTextEdit(this);
    m_warning->setObjectName(QStringLiteral("memWarning"));
    paintOnWindowColour(m_warning, 16);
    m_warning->setPlainText(ShellTexts::AboutWarningLines().join(QLatin1Char('\n')));
    m_warning->setFixedSize(420, 560);

    // The picture on the right with the maker's block over its upper part.
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgAbout"));
    // The pixmap is filled with the window colour first, so transparent parts of the SVG blend
    // with the dialog. The SVG is then scaled into the full 320 by 560 rectangle.
    QPixmap pm(320, 560);
    pm.fill(AppColours::Window());
    QPainter p(&pm);
    QSvgRenderer(QStringLiteral(":/ui/about.svg")).render(&p, QRectF(0, 0, 320, 560));
    // The painter is ended before the pixmap is handed to the label, so painting on it is
    // finished.
    p.end();
    picture->setPixmap(pm);
    picture->setFixedSize(pm.size());

    // The contact pane is parented to the picture label, not the dialog, so its geometry (16, 16)
    // is relative to the picture and it sits on top of it outside any layout.
    m_contact = new QPlainTextEdit(picture);
    m_contact->setObjectName(QStringLiteral("memContact"));
    paintOnWindowColour(m_contact, 13);
    m_contact->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; color: white; }"));
    m_contact->setPlainText(QStringLiteral("ZelmarSoftware Ltd\n%1\nVersion %2\n\nDive planning and dive "
                                           "records\nfor divers and dive operators.")
                                .arg(Product::WebAddress(), ProgramVersionText()));
    m_contact->setGeometry(16, 16, 288, 130);

    // Without a window manager there is no close box: the window closes itself (Escape too).
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* lay = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(m_warning);
    row->addWidget(picture);
    lay->addLayout(row);
    lay->addWidget(close, 0, Qt::AlignRight);
    // SetFixedSize makes the dialog take its layout's size hint and stops resizing, which matches
    // the fixed sizes of both panes.
    lay->setSizeConstraint(QLayout::SetFixedSize);
}

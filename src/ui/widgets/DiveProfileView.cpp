/*
 * Shows a dive profile by drawing it with PaintDiveProfile over the widget's whole area, from its
 * own copy of the last profile it was given.
 */
#include "DiveProfileView.h"
#include "planning/DiveProfilePicture.h"
#include <QPainter>

DiveProfileView::DiveProfileView(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("Dive profile"));
    setMinimumSize(200, 120);
}

void DiveProfileView::setProfile(const DiveProfile& profile) {
    // Only the points, no-deco limit and depth unit are compared; a profile that matches on these
    // causes no redraw.
    if (profile.points == m_profile.points && profile.noDecoLimit == m_profile.noDecoLimit &&
        profile.depthUnit == m_profile.depthUnit)
        return;
    m_profile = profile;
    update();
}

void DiveProfileView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    PaintDiveProfile(p, rect(), m_profile);
}

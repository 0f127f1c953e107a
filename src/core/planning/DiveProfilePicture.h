#pragma once
#include "DiveProfile.h"
#include <QImage>
#include <QRectF>

class QPainter;

// The planned profile drawn with plain painting, shared by the plan screen and the printed dive
// log: depth downwards against time, the no-decompression limit as a dashed line at the minute
// the bottom time may last to, the axes in the plan's depth unit.
void PaintDiveProfile(QPainter& p, const QRectF& area, const DiveProfile& profile);
QImage DiveProfileImage(const DiveProfile& profile, const QSize& size);

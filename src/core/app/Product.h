#pragma once
#include <QString>

// The product's names, in one place.
namespace Product {
inline QString Name() { return QStringLiteral("ZelmarSoftware"); }
inline QString WebAddress() { return QStringLiteral("www.zelmarsoftware.com"); }
inline QString Caption() { return QStringLiteral("ZelmarSoftware - Dive Management System (standard air version)"); }
} // namespace Product

/*
 * Binds the table store's connection dbRDP to a module named dtmRDP.
 */
#include "RDPDataModule.h"

TdtmRDP::TdtmRDP(QObject* parent) : DataModule(QStringLiteral("dbRDP"), parent)
{
    setObjectName(QStringLiteral("dtmRDP"));
}

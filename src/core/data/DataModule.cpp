#include "DataModule.h"
#include "data/DataError.h"

DataModule::DataModule(const QString& connectionName, QObject* parent)
    : QObject(parent), m_connection(std::make_unique<Connection>(connectionName))
{
}

DataModule::~DataModule()
{
    m_connection->close();
    m_datasets.clear();
}

Dataset& DataModule::ds(const QString& name) const
{
    const auto it = m_byName.constFind(name.toLower());
    if (it == m_byName.constEnd())
        throw DataError(QStringLiteral("Unknown dataset %1").arg(name));
    return *it.value();
}

bool DataModule::hasDataset(const QString& name) const
{
    return m_byName.contains(name.toLower());
}

Dataset& DataModule::add(DatasetDef def)
{
    if (m_byName.contains(def.name.toLower()))
        throw DataError(QStringLiteral("Dataset %1 is declared twice").arg(def.name));
    m_datasets.push_back(std::make_unique<Dataset>(*m_connection, std::move(def)));
    Dataset* d = m_datasets.back().get();
    m_byName.insert(d->name().toLower(), d);
    return *d;
}

void DataModule::addAll(const QList<DatasetDef>& defs)
{
    for (const DatasetDef& d : defs)
        add(d);
}

QStringList DataModule::datasetNames() const
{
    QStringList out;
    for (const auto& d : m_datasets)
        out << d->name();
    return out;
}

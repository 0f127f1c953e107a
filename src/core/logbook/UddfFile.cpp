/*
 * Serialises a LogBook::Log to a UDDF document and reads such a document back. WriteUddf writes
 * the generator, diver, divesite, gasdefinitions and profiledata sections in that order, handing
 * persons, sites and dives to small helpers, and puts the dives into repetition groups by their
 * startsGroup flag. ReadUddf walks the document as a flat stream of elements. It keeps pointers to
 * the site, mix and dive being filled, plus flags for the generator and the after-dive section, so
 * nesting is known only through those names. Bad numbers and malformed or foreign documents raise
 * DataError.
 */
#include "UddfFile.h"
#include "data/DataError.h"
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cmath>

using namespace LogBook;

namespace {

const QString kNamespace = QStringLiteral("http://www.streit.cc/uddf/3.2/");

QString num(double v, int decimals = 3) {
    // xs:float: plain decimal digits, no locale and no trailing noise.
    QString s = QString::number(v, 'f', decimals);
    // Trailing zeros, then a bare point, are trimmed only while a point remains: 20.5 gives
    // "20.500", then "20.5"; 100 gives "100.000", then "100.", then "100", and the zeros of the
    // integer part stay.
    while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.'))))
        s.chop(1);
    return s;
}

// No zone or offset is written; the reader parses this with Qt::ISODate and gets the same
// wall-clock time back as local time.
QString dateTime(const QDateTime& dt) {
    return dt.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
}

// An empty reference writes nothing, so a dive without a site or a buddy carries no link for it.
void link(QXmlStreamWriter& w, const QString& ref) {
    if (ref.isEmpty())
        return;
    w.writeEmptyElement(QStringLiteral("link"));
    w.writeAttribute(QStringLiteral("ref"), ref);
}

void person(QXmlStreamWriter& w, const QString& element, const Person& p) {
    w.writeStartElement(element);
    w.writeAttribute(QStringLiteral("id"), p.id);
    w.writeStartElement(QStringLiteral("personal"));
    w.writeTextElement(QStringLiteral("firstname"), p.firstName);
    w.writeTextElement(QStringLiteral("lastname"), p.lastName);
    w.writeEndElement();
    w.writeEndElement();
}

// The location element is always written, even empty; the country only when known; the coordinates
// only when present, with seven decimals.
void site(QXmlStreamWriter& w, const Site& s) {
    w.writeStartElement(QStringLiteral("site"));
    w.writeAttribute(QStringLiteral("id"), s.id);
    w.writeTextElement(QStringLiteral("name"), s.name);
    w.writeStartElement(QStringLiteral("geography"));
    w.writeTextElement(QStringLiteral("location"), s.location);
    if (!s.country.isEmpty()) {
        w.writeStartElement(QStringLiteral("address"));
        w.writeTextElement(QStringLiteral("country"), s.country);
        w.writeEndElement();
    }
    if (s.latitude)
        w.writeTextElement(QStringLiteral("latitude"), num(*s.latitude, 7));
    if (s.longitude)
        w.writeTextElement(QStringLiteral("longitude"), num(*s.longitude, 7));
    w.writeEndElement();
    w.writeEndElement();
}

// When a dive has no surface interval, an empty infinity element is written in its place; the
// reader leaves the interval as none.
void dive(QXmlStreamWriter& w, const Dive& d) {
    w.writeStartElement(QStringLiteral("dive"));
    w.writeAttribute(QStringLiteral("id"), d.id);
    w.writeStartElement(QStringLiteral("informationbeforedive"));
    link(w, d.siteRef);
    link(w, d.buddyRef);
    if (d.number > 0)
        w.writeTextElement(QStringLiteral("divenumber"), QString::number(d.number));
    w.writeTextElement(QStringLiteral("datetime"), dateTime(d.timeIn));
    if (d.airK)
        w.writeTextElement(QStringLiteral("airtemperature"), num(*d.airK));
    w.writeStartElement(QStringLiteral("surfaceintervalbeforedive"));
    if (d.surfaceIntervalS)
        w.writeTextElement(QStringLiteral("passedtime"), QString::number(*d.surfaceIntervalS));
    else
        w.writeEmptyElement(QStringLiteral("infinity"));
    w.writeEndElement();
    w.writeEndElement();

    if (!d.waypoints.isEmpty()) {
        w.writeStartElement(QStringLiteral("samples"));
        bool first = true;
        for (const Waypoint& p : d.waypoints) {
            w.writeStartElement(QStringLiteral("waypoint"));
            w.writeTextElement(QStringLiteral("depth"), num(p.depthM));
            w.writeTextElement(QStringLiteral("divetime"), num(p.timeS));
            // The mix is referenced once, by a switchmix in the first waypoint, so the whole dive
            // uses one gas.
            if (first && !d.mixRef.isEmpty()) {
                w.writeEmptyElement(QStringLiteral("switchmix"));
                w.writeAttribute(QStringLiteral("ref"), d.mixRef);
            }
            first = false;
            w.writeEndElement();
        }
        w.writeEndElement();
    }

    w.writeStartElement(QStringLiteral("informationafterdive"));
    // Greatest depth and duration are always written. The water temperature is written as the
    // lowest temperature only when known, and each note becomes its own para.
    w.writeTextElement(QStringLiteral("greatestdepth"), num(d.greatestDepthM));
    if (d.waterK)
        w.writeTextElement(QStringLiteral("lowesttemperature"), num(*d.waterK));
    w.writeTextElement(QStringLiteral("diveduration"), num(d.durationS));
    if (!d.notes.isEmpty()) {
        w.writeStartElement(QStringLiteral("notes"));
        for (const QString& n : d.notes)
            w.writeTextElement(QStringLiteral("para"), n);
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndElement();
}

} // namespace

QByteArray WriteUddf(const Log& log) {
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    // The root and every element below it are in this default namespace, which the reader checks
    // on the root.
    w.writeDefaultNamespace(kNamespace);
    w.writeStartElement(kNamespace, QStringLiteral("uddf"));
    w.writeAttribute(QStringLiteral("version"), QStringLiteral("3.2.3"));

    w.writeStartElement(QStringLiteral("generator"));
    w.writeTextElement(QStringLiteral("name"), log.generatorName);
    w.writeTextElement(QStringLiteral("type"), QStringLiteral("logbook"));
    w.writeTextElement(QStringLiteral("version"), log.generatorVersion);
    // A log without a valid written time leaves the generator's datetime out.
    if (log.written.isValid())
        w.writeTextElement(QStringLiteral("datetime"), dateTime(log.written));
    w.writeEndElement();

    w.writeStartElement(QStringLiteral("diver"));
    person(w, QStringLiteral("owner"), log.owner);
    for (const Person& b : log.buddies)
        person(w, QStringLiteral("buddy"), b);
    w.writeEndElement();

    // Empty lists of sites or mixes write no section at all.
    if (!log.sites.isEmpty()) {
        w.writeStartElement(QStringLiteral("divesite"));
        for (const Site& s : log.sites)
            site(w, s);
        w.writeEndElement();
    }
    if (!log.mixes.isEmpty()) {
        w.writeStartElement(QStringLiteral("gasdefinitions"));
        for (const Mix& m : log.mixes) {
            w.writeStartElement(QStringLiteral("mix"));
            w.writeAttribute(QStringLiteral("id"), m.id);
            w.writeTextElement(QStringLiteral("name"), m.name);
            w.writeTextElement(QStringLiteral("o2"), num(m.o2));
            // Nitrogen is the rest of the mix: o2 0.32 writes n2 0.68.
            w.writeTextElement(QStringLiteral("n2"), num(1.0 - m.o2));
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    // The schema wants at least one dive in every repetition group and one group in the data.
    if (!log.dives.isEmpty()) {
        w.writeStartElement(QStringLiteral("profiledata"));
        int group = 0;
        for (int i = 0; i < log.dives.size(); ++i) {
            // The first dive opens a group whatever its flag. Each later dive with startsGroup
            // closes the open group and opens the next, numbered group_1, group_2 and so on.
            // Example: flags true, false, true put dives 1 and 2 in group_1 and dive 3 in group_2.
            if (i == 0 || log.dives[i].startsGroup) {
                if (i > 0)
                    w.writeEndElement();
                w.writeStartElement(QStringLiteral("repetitiongroup"));
                w.writeAttribute(QStringLiteral("id"), QStringLiteral("group_%1").arg(++group));
            }
            dive(w, log.dives[i]);
        }
        // Closes the last open repetition group, then profiledata.
        w.writeEndElement();
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

namespace {

double readNumber(QXmlStreamReader& r) {
    bool ok = false;
    const QString text = r.readElementText();
    const double v = text.toDouble(&ok);
    if (!ok)
        throw DataError(QStringLiteral("'%1' is not a number in <%2>").arg(text, r.name().toString()));
    return v;
}

// Called on the person's start element and reads to its end; names are taken only from personal,
// and every other child is skipped whole.
Person readPerson(QXmlStreamReader& r) {
    Person p;
    p.id = r.attributes().value(QStringLiteral("id")).toString();
    while (r.readNextStartElement()) {
        if (r.name() != QLatin1String("personal")) {
            r.skipCurrentElement();
            continue;
        }
        while (r.readNextStartElement()) {
            if (r.name() == QLatin1String("firstname"))
                p.firstName = r.readElementText();
            else if (r.name() == QLatin1String("lastname"))
                p.lastName = r.readElementText();
            else
                r.skipCurrentElement();
        }
    }
    return p;
}

} // namespace

LogBook::Log ReadUddf(const QByteArray& document) {
    Log log;
    QXmlStreamReader r(document);
    // Only a root element named uddf in the UDDF namespace is accepted.
    if (!r.readNextStartElement() || r.name() != QLatin1String("uddf") || r.namespaceUri() != kNamespace)
        throw DataError(QStringLiteral("Not a UDDF document"));
    // Each pointer marks the site, dive or mix being filled and is cleared at that element's end
    // tag; elements such as name, location or o2 go to whichever is set.
    Site* site = nullptr;
    Dive* dive = nullptr;
    Mix* mix = nullptr;
    bool inGenerator = false, inAfter = false;
    // A repetitiongroup start sets this, and only the next dive takes it as startsGroup, so the
    // writer's grouping comes back.
    bool newGroup = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isEndElement()) {
            const auto n = r.name();
            if (n == QLatin1String("site"))
                site = nullptr;
            else if (n == QLatin1String("dive"))
                dive = nullptr;
            else if (n == QLatin1String("mix"))
                mix = nullptr;
            else if (n == QLatin1String("generator"))
                inGenerator = false;
            else if (n == QLatin1String("informationafterdive"))
                inAfter = false;
            continue;
        }
        if (!r.isStartElement())
            continue;
        // Elements are matched by local name alone, at any depth. name and version go to the
        // generator only between its tags; otherwise name goes to the open site, else to the open
        // mix.
        const QString n = r.name().toString();
        const QString id = r.attributes().value(QStringLiteral("id")).toString();
        if (n == QLatin1String("generator")) {
            inGenerator = true;
        } else if (n == QLatin1String("name") && inGenerator) {
            log.generatorName = r.readElementText();
        } else if (n == QLatin1String("version") && inGenerator) {
            log.generatorVersion = r.readElementText();
        } else if (n == QLatin1String("owner")) {
            log.owner = readPerson(r);
        } else if (n == QLatin1String("buddy")) {
            log.buddies << readPerson(r);
        } else if (n == QLatin1String("site")) {
            log.sites << Site{id, {}, {}, {}, {}, {}};
            site = &log.sites.last();
        } else if (n == QLatin1String("mix")) {
            log.mixes << Mix{id, {}, 0};
            mix = &log.mixes.last();
        } else if (n == QLatin1String("name") && (site || mix)) {
            (site ? site->name : mix->name) = r.readElementText();
        } else if (n == QLatin1String("location") && site) {
            site->location = r.readElementText();
        } else if (n == QLatin1String("country") && site) {
            site->country = r.readElementText();
        } else if (n == QLatin1String("latitude") && site) {
            site->latitude = readNumber(r);
        } else if (n == QLatin1String("longitude") && site) {
            site->longitude = readNumber(r);
        } else if (n == QLatin1String("o2") && mix) {
            mix->o2 = readNumber(r);
        } else if (n == QLatin1String("repetitiongroup")) {
            newGroup = true;
        } else if (n == QLatin1String("dive")) {
            Dive d;
            d.id = id;
            d.startsGroup = newGroup;
            newGroup = false;
            log.dives << d;
            dive = &log.dives.last();
        } else if (!dive) {
            continue;
        } else if (n == QLatin1String("link")) {
            // A link is a site when its ref equals the id of a site already read, and a buddy
            // otherwise; the writer puts divesite before profiledata, so the sites are known by
            // then.
            const QString ref = r.attributes().value(QStringLiteral("ref")).toString();
            bool isSite = false;
            for (const Site& s : log.sites)
                isSite = isSite || s.id == ref;
            (isSite ? dive->siteRef : dive->buddyRef) = ref;
        } else if (n == QLatin1String("divenumber")) {
            // The dive number and the surface interval are truncated to whole numbers.
            dive->number = static_cast<int>(readNumber(r));
        } else if (n == QLatin1String("datetime")) {
            // The writer's zone-less form is read as local time; text that does not parse leaves
            // an invalid QDateTime.
            dive->timeIn = QDateTime::fromString(r.readElementText(), Qt::ISODate);
        } else if (n == QLatin1String("airtemperature")) {
            dive->airK = readNumber(r);
        } else if (n == QLatin1String("passedtime")) {
            dive->surfaceIntervalS = static_cast<int>(readNumber(r));
        } else if (n == QLatin1String("waypoint")) {
            // Each waypoint appends an empty sample, and the depth and divetime that follow fill
            // in the last one.
            dive->waypoints << Waypoint{};
        } else if (n == QLatin1String("depth") && !dive->waypoints.isEmpty()) {
            dive->waypoints.last().depthM = readNumber(r);
        } else if (n == QLatin1String("divetime") && !dive->waypoints.isEmpty()) {
            dive->waypoints.last().timeS = readNumber(r);
        } else if (n == QLatin1String("switchmix")) {
            dive->mixRef = r.attributes().value(QStringLiteral("ref")).toString();
        } else if (n == QLatin1String("informationafterdive")) {
            inAfter = true;
        } else if (n == QLatin1String("greatestdepth")) {
            dive->greatestDepthM = readNumber(r);
        } else if (n == QLatin1String("lowesttemperature")) {
            dive->waterK = readNumber(r);
        } else if (n == QLatin1String("diveduration")) {
            dive->durationS = readNumber(r);
        } else if (n == QLatin1String("para") && inAfter) {
            dive->notes << r.readElementText();
        }
    }
    // A stream error ends the loop at atEnd; it is reported here, and the partly built log is not
    // returned.
    if (r.hasError())
        throw DataError(QStringLiteral("The UDDF document is not well formed: %1").arg(r.errorString()));
    return log;
}

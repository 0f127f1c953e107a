#pragma once
#include <QLatin1String>
#include <QString>
#include <compare>

// A name the stores declare: a field (column, alias or computed value), a dataset parameter or
// a dataset. Only its declaration list (the Kind, befriended below) can make one, so a call
// site cannot spell a name that is not declared: a typo fails the build instead of failing
// the line at run time. The id is dense from 0, so a dataset finds a field by array index.
template <class Kind> class DeclaredName {
public:
    constexpr int id() const { return m_id; }
    constexpr QLatin1String latin1() const { return QLatin1String(m_text); }
    QString text() const { return QString::fromLatin1(m_text); }

    friend constexpr bool operator==(DeclaredName a, DeclaredName b) { return a.m_id == b.m_id; }
    friend constexpr auto operator<=>(DeclaredName a, DeclaredName b) { return a.m_id <=> b.m_id; }
    // The stores match names without regard to letter case; so does a name reported as text
    // (a changed field, a dataset's name).
    friend bool operator==(const QString& text, DeclaredName n)
    {
        return text.compare(n.latin1(), Qt::CaseInsensitive) == 0;
    }

private:
    friend Kind;
    constexpr DeclaredName(int id, const char* text) : m_id(id), m_text(text) {}
    int m_id;
    const char* m_text;
};

// The declaration lists (store/DeclaredNames.h).
struct Fld;
struct Prm;
struct Qry;
using FieldName = DeclaredName<Fld>;
using ParamName = DeclaredName<Prm>;
using DatasetName = DeclaredName<Qry>;

// A name as a call gives it: a declared name, found by its id, or - only when written out as
// such - text, for a name that arrives as data (a dataset's own field list, a name typed into a
// test). Text never turns into a key by itself, so a rule that spells a name as a literal does
// not build. A key may be kept (bound controls keep theirs): text is copied, a declared name is
// static.
template <class Name> class NameKey {
public:
    NameKey(Name n) : m_id(n.id()), m_latin(n.latin1()) {}
    explicit NameKey(const QString& text) : m_text(text) {}
    explicit NameKey(const char* text) : m_text(QString::fromLatin1(text)) {}
    explicit NameKey(QLatin1String text) : m_text(text) {}
    int id() const { return m_id; } // -1: given as text
    QString text() const { return m_text.isNull() ? QString(m_latin) : m_text; }
    // Whether a name reported as text (a changed field) is this one; letter case aside.
    bool is(const QString& other) const
    {
        return m_text.isNull() ? other.compare(m_latin, Qt::CaseInsensitive) == 0
                               : other.compare(m_text, Qt::CaseInsensitive) == 0;
    }

private:
    int m_id = -1;
    QString m_text;
    QLatin1String m_latin;
};
using FieldKey = NameKey<FieldName>;
using ParamKey = NameKey<ParamName>;
using DatasetKey = NameKey<DatasetName>;

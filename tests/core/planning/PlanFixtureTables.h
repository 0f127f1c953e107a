#pragma once
// A small dive-table set whose every expected group, interval and time can be worked out by
// hand; shared by the planning tests and the plan-save benchmark.
#include "data/Connection.h"
#include "data/StoreValues.h"
#include <QDateTime>
#include <QString>

// Set 7 "Fixture Tables", window 48 h; set 8 "Short Window", window 12 h, the same cells.
//
// Dive matrix (depth: bottom time -> group, safety-stop mark), air (21):
//   metric 12 m : 10 A N, 20 B N, 30 C N, 50 E N, 55 F Y, 60 G X, 70 H C
//   metric 18 m : 10 B N, 20 D N, 30 F Y, 40 H Y, 56 L X
//   metric 31 m : 5 B Y, 10 D Y, 14 F X
//   metric 42 m : 5 C Y, 8 E X
//   metric  0 m : 10 A N            (a depth "0" row, for the search limit)
//   metric  6 m : 100 C N, 250 Z N  (a table time beyond the 219-minute search limit)
//   imperial 40 ft: 20 B N, 40 E N, 60 H Y
//   imperial 90 ft: 20 E Y
//   imperial 101 ft: 10 D Y, 20 H X
//   metric 12 m, mix 32: 40 C N     (another mix: only in the air-independent lists)
// Surface-interval credit (start group: from-to minutes -> group):
//   metric B: 0-60 B, 61-360 A     D: 0-30 D, 31-90 C, 91-200 B, 201-360 A
//   metric E: 0-45 E, 46-120 C, 121-360 A     F: 0-60 F, 61-360 B
//   metric H: 0-30 H, 31-120 E, 121-360 B
//   imperial B: 0-60 B, 61-360 A   E: 0-60 E, 61-360 A   H: 0-60 H, 61-360 C
// Residual nitrogen (next depth, group after interval -> RNT, MaxBT):
//   metric 12: A 5/65, B 10/60, C 33/40, E 25/45
//   metric 18: A 4/52, B 8/48, C 12/44, E 20/36, H 30/0
//   metric 31: A 3/12, B 6/8, C 9/5, E 12/3
//   metric 42: A 4/6, B 8/0, C 10/0
//   imperial 40: A 5/60, C 15/45, E 20/40     imperial 90: A 8/30, C 16/20
//   imperial 101: A 6/14, C 12/9, E 10/10
namespace PlanFixtureData {
constexpr int SetId = 7;
constexpr int ShortSetId = 8;

inline void InsertSet(Connection& c, int id, const QString& name, int window) {
    c.execute(QStringLiteral(
                  "INSERT INTO \"DiveTableOrg\" (\"DiveTableOrgId\", \"DiveTableOrgDesc\", \"RepDiveHours\") "
                  "VALUES (:Id, :Name, :Window)"),
              {{"Id", id}, {"Name", name}, {"Window", window}});
    struct Cell {
        const char* m;
        int eanx, depth, bt;
        const char* pg;
        const char* ss;
    };
    static const Cell cells[] = {
        {"M", 21, 12, 10, "A", "N"},  {"M", 21, 12, 20, "B", "N"},  {"M", 21, 12, 30, "C", "N"},
        {"M", 21, 12, 50, "E", "N"},  {"M", 21, 12, 55, "F", "Y"},  {"M", 21, 12, 60, "G", "X"},
        {"M", 21, 12, 70, "H", "C"},  {"M", 21, 18, 10, "B", "N"},  {"M", 21, 18, 20, "D", "N"},
        {"M", 21, 18, 30, "F", "Y"},  {"M", 21, 18, 40, "H", "Y"},  {"M", 21, 18, 56, "L", "X"},
        {"M", 21, 31, 5, "B", "Y"},   {"M", 21, 31, 10, "D", "Y"},  {"M", 21, 31, 14, "F", "X"},
        {"M", 21, 42, 5, "C", "Y"},   {"M", 21, 42, 8, "E", "X"},   {"M", 21, 0, 10, "A", "N"},
        {"M", 21, 6, 100, "C", "N"},  {"M", 21, 6, 250, "Z", "N"},  {"I", 21, 40, 20, "B", "N"},
        {"I", 21, 40, 40, "E", "N"},  {"I", 21, 40, 60, "H", "Y"},  {"I", 21, 90, 20, "E", "Y"},
        {"I", 21, 101, 10, "D", "Y"}, {"I", 21, 101, 20, "H", "X"}, {"M", 32, 12, 40, "C", "N"},
    };
    for (const Cell& x : cells)
        c.execute(
            QStringLiteral(
                "INSERT INTO \"RDPDiveMatrix\" (\"ImpOrMet\", \"EANx\", \"Depth\", \"PressureGroup\", "
                "\"BottomTimeMins\", \"SafetyStop\", \"Active\", \"DiveOrg\") VALUES (:M, :E, :D, :P, :B, "
                ":S, 1, :O)"),
            {{"M", x.m}, {"E", x.eanx}, {"D", x.depth}, {"P", x.pg}, {"B", x.bt}, {"S", x.ss}, {"O", id}});
    struct Credit {
        const char* m;
        const char* st;
        int from, to;
        const char* ed;
    };
    static const Credit credits[] = {
        {"M", "B", 0, 60, "B"},   {"M", "B", 61, 360, "A"},  {"M", "D", 0, 30, "D"},
        {"M", "D", 31, 90, "C"},  {"M", "D", 91, 200, "B"},  {"M", "D", 201, 360, "A"},
        {"M", "E", 0, 45, "E"},   {"M", "E", 46, 120, "C"},  {"M", "E", 121, 360, "A"},
        {"M", "F", 0, 60, "F"},   {"M", "F", 61, 360, "B"},  {"M", "H", 0, 30, "H"},
        {"M", "H", 31, 120, "E"}, {"M", "H", 121, 360, "B"}, {"I", "B", 0, 60, "B"},
        {"I", "B", 61, 360, "A"}, {"I", "E", 0, 60, "E"},    {"I", "E", 61, 360, "A"},
        {"I", "H", 0, 60, "H"},   {"I", "H", 61, 360, "C"},
    };
    for (const Credit& x : credits)
        c.execute(
            QStringLiteral(
                "INSERT INTO \"SINTCredit\" (\"ImpOrMet\", \"EANx\", \"StPG\", \"StSI\", \"StSI_Mins\", "
                "\"EndSI\", \"EndSI_Mins\", \"EdPG\", \"Active\", \"DiveOrg\") "
                "VALUES (:M, 21, :S, :F, :F, :T, :T, :E, 1, :O)"),
            {{"M", x.m},
             {"S", x.st},
             {"F", QString::number(x.from)},
             {"T", QString::number(x.to)},
             {"E", x.ed},
             {"O", id}});
    struct Rnt {
        const char* m;
        int depth;
        const char* pg;
        int rnt, maxBT;
    };
    static const Rnt rnts[] = {
        {"M", 12, "A", 5, 65},  {"M", 12, "B", 10, 60}, {"M", 12, "C", 33, 40}, {"M", 12, "E", 25, 45},
        {"M", 18, "A", 4, 52},  {"M", 18, "B", 8, 48},  {"M", 18, "C", 12, 44}, {"M", 18, "E", 20, 36},
        {"M", 18, "H", 30, 0},  {"M", 31, "A", 3, 12},  {"M", 31, "B", 6, 8},   {"M", 31, "C", 9, 5},
        {"M", 31, "E", 12, 3},  {"M", 42, "A", 4, 6},   {"M", 42, "B", 8, 0},   {"M", 42, "C", 10, 0},
        {"I", 40, "A", 5, 60},  {"I", 40, "C", 15, 45}, {"I", 40, "E", 20, 40}, {"I", 90, "A", 8, 30},
        {"I", 90, "C", 16, 20}, {"I", 101, "A", 6, 14}, {"I", 101, "C", 12, 9}, {"I", 101, "E", 10, 10},
    };
    for (const Rnt& x : rnts)
        c.execute(
            QStringLiteral(
                "INSERT INTO \"ResidualNitrogen\" (\"ImpOrMet\", \"EANx\", \"NextDepth\", \"PGAfterSI\", "
                "\"RNT\", \"MaxBT\", \"Active\", \"DiveOrg\") VALUES (:M, 21, :D, :P, :R, :X, 1, :O)"),
            {{"M", x.m}, {"D", x.depth}, {"P", x.pg}, {"R", x.rnt}, {"X", x.maxBT}, {"O", id}});
}

inline void InsertTables(Connection& c) {
    InsertSet(c, SetId, QStringLiteral("Fixture Tables"), 48);
    InsertSet(c, ShortSetId, QStringLiteral("Short Window"), 12);
}

inline QDateTime At(const QString& iso) {
    return StoreValues::DateTimeFromStore(iso);
}
} // namespace PlanFixtureData

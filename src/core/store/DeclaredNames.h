/*
 * Declares, through X-macros, one struct per kind of name: Fld for fields, Prm for parameters and
 * Qry for datasets, each with one constant per name. Each list macro takes two macro arguments,
 * applying the first to every plain name and the second to every name with its own text.
 * ZELMAR_NAME_STRUCT expands one list three times, into the enum of ids, the named constants and
 * the All array, so all three keep one order. The helper macros are undefined afterwards, while
 * the three list macros stay defined for any later expansion. CrosstabLetterFields then picks the
 * single-letter field constants out of Fld.
 */
#pragma once
#include "data/Names.h"

// Every name the stores' datasets use, declared once: the columns of both stores' tables and
// the aliases and computed values of the datasets (fields), the datasets' parameters, and the
// datasets. The table and dataset declarations are written with these constants, and a test
// checks that they declare nothing missing here. NAME(Name) declares a name spelt as its
// constant; NAME_T(Constant, "text") one whose text is no C++ name.

#define ZELMAR_FIELD_NAMES(NAME, NAME_T) \
    NAME_T(O2PartPressure, "02PartPressure") NAME(A) NAME(AccreditationVerified) NAME(Active) \
    NAME(AdditionalCosts) NAME(Address1) NAME(Address2) NAME(Address3) NAME(Address4) NAME(AirTemp) \
    NAME(Ascent) NAME(AutoDiverId) NAME(B) NAME(BCDCost) NAME(BCDHire) NAME(BCDMake) NAME(BCDSize) \
    NAME(Boat) NAME(BoatEntry) NAME(BoatId) NAME(BoatName) NAME(BoatPhoto) NAME(BodyWeight) \
    NAME(BottomTime) NAME(BottomTimeMins) NAME(BottomTimeMinsX) NAME(Buddy) NAME(BuddyFirstName) \
    NAME(BuddyLastName) NAME(BuddyName) NAME(C) NAME(Captain) NAME(Cave) NAME(CNS) NAME(Comments) \
    NAME(CompanyName) NAME(CompLink) NAME(ContactNo) NAME(Country) NAME(CountryId) NAME(Course) \
    NAME(Course2) NAME(CourseDesc) NAME(CourseId) NAME(Currency) NAME(CylinderCost) NAME(CylinderHire) \
    NAME(CylinderMake) NAME(CylinderSize) NAME(D) NAME(Deep) NAME(Depth) NAME(DepthF) NAME(DepthM) \
    NAME(Desc) NAME(Descent) NAME(Description) NAME(DiveComputerCost) NAME(DiveComputerDesc) \
    NAME(DiveComputerHire) NAME(DiveComputerMake) NAME(DiveNumber) NAME(DiveOrg) NAME(DivePhotoId) \
    NAME(DiverId) NAME(DiverImage) NAME(DiverLevelDesc) NAME(DiverLevelId) NAME(DiverName) \
    NAME(DiverNo) NAME(Dives) NAME(DiveSiteId) NAME(DiveTableOrgDesc) NAME(DiveTableOrgId) NAME(DOB) \
    NAME(Drift) NAME(DrySuit) NAME(DrySuitAdditional) NAME(DrySuitCost) NAME(DrySuitHire) \
    NAME(DrySuitMake) NAME(DrySuitPerc) NAME(DrySuitSize) NAME(DrySuitType) NAME(DrySuitTypeId) \
    NAME(E) NAME(EANx) NAME(EANxCert) NAME(EdPG) NAME(Email) NAME(Emergency) NAME(EmergencyInfo) \
    NAME(EmergencyTel1) NAME(EmergencyTel2) NAME(EmergencyTel3) NAME(EndSI) NAME(EndSI_Mins) \
    NAME(EquipmentId) NAME(EquipmentName) NAME(F) NAME(Fax) NAME(FinsCost) NAME(FinsHire) \
    NAME(FinSize) NAME(FinsMake) NAME(FirstName) NAME(FlyArrive) NAME(FlyDepart) NAME(FullName) \
    NAME(Fullname) NAME(G) NAME(GoogleEarthLinkFile) NAME(GroupLeader) NAME(H) \
    NAME(HeavyUnderGarments) NAME(HireBCD) NAME(HireComputer) NAME(HireCylinder) NAME(HireDrysuit) \
    NAME(HireFins) NAME(HireMask) NAME(HireReg) NAME(HireSnorkel) NAME(HireWetsuit) NAME(HolidayId) \
    NAME(HolidayName) NAME(I) NAME(IgnoreRDP) NAME(ImpOrMet) NAME(Incident) NAME(InsureCo) \
    NAME(InsureCompany) NAME(InsureNo) NAME(InsurePolNo) NAME(J) NAME(K) NAME(L) \
    NAME(LastDiveTableOrgId) NAME(LastName) NAME(LastPlanId) NAME(Latitude) NAME(Letter) \
    NAME(LinkFile) NAME(Location) NAME(LocationImage1) NAME(LocationImage2) NAME(Logged) \
    NAME(Longitude) NAME(M) NAME(MakeDesc) NAME(MakeId) NAME(MaskCost) NAME(MaskHire) NAME(MaskMake) \
    NAME(MaskSize) NAME(MaxBT) NAME(MaxOfBottomTimeMins) NAME(MaxPlan) NAME(Measure) NAME(Measurement) \
    NAME(Message) NAME(Mobile) NAME(N) NAME(NewDiveNo) NAME(NextDepth) NAME(Notes) NAME(O) NAME(O2PP) \
    NAME(OperatorId) NAME(Organisation) NAME(OrganisationId) NAME(OTU) NAME(P) NAME(Path) \
    NAME(PGAfterSI) NAME(Photo) NAME(PhotoId) NAME(PlanId) NAME(PostCodeZip) NAME(PostcodeZip) \
    NAME(PressureGroup) NAME(PressureGroupX) NAME(Q) NAME(R) NAME(Rating) NAME(RegCost) NAME(RegHire) \
    NAME(Registration) NAME(RegMake) NAME(RepDiveHours) NAME(ResortTown) NAME(RNT) NAME(RowKind) \
    NAME(S) NAME(SafetyList) NAME(SafetyStop) NAME(SafetyStopMins) NAME(SafetyStopX) NAME(SaltWater) \
    NAME(SeqNo) NAME(ShoreEntry) NAME(Single) NAME(SiteName) NAME(SiteNotes) NAME(Size) \
    NAME(SizeDescription) NAME(SizeId) NAME(SnorkelCost) NAME(SnorkelHire) NAME(SnorkelMake) \
    NAME(Specialities) NAME(Staff) NAME(StartPG) NAME(StPG) NAME(StSI) NAME(StSI_Mins) \
    NAME(SurfaceIntHours) NAME(SurfaceIntMins) NAME(T) NAME(Technical) NAME(Tel) NAME(TimeIn) \
    NAME(TimeOut) NAME(TotalCost) NAME(Type) NAME(U) NAME(Uses) NAME(V) NAME(Verified) \
    NAME(VerifiedBy) NAME(VerifyDiver) NAME(Version) NAME(VidLink) NAME(Visibility) NAME(W) NAME(Wall) \
    NAME(Warnings) NAME(WarningText) NAME(WaterTemp) NAME(Website) NAME(WeightType) NAME(WeightUsed) \
    NAME(Wetsuit) NAME(WetSuitAdditional) NAME(WetsuitCost) NAME(WetsuitHire) NAME(WetsuitMake) \
    NAME(WetSuitPerc) NAME(WetsuitSize) NAME(WetSuitType) NAME(WetsuitType) NAME(WetSuitTypeId) \
    NAME(Wreck) NAME(X) NAME(Y) NAME(Z)

// Parameter names live in their own struct, so a text shared with a field, such as AutoDiverId or
// DiverId, gives two distinct constants of different types: Prm::AutoDiverId is a ParamName and
// Fld::AutoDiverId a FieldName.
#define ZELMAR_PARAM_NAMES(NAME, NAME_T) \
    NAME(ActiveDiver) NAME(AutoDiverId) NAME(Before) NAME(BoatDesc) NAME(BoatName) NAME(BTM) \
    NAME(CompanyName) NAME(Depth) NAME(DiveOrg) NAME(DiverId) NAME(DiverName) NAME(DiveSiteId) \
    NAME(DrySuitType) NAME(EANx) NAME(EANxLevel) NAME(EarliestEnd) NAME(EarliestIn) NAME(EquipmentId) \
    NAME(Filter) NAME(FromTime) NAME(FullName) NAME(ImpOrMet) NAME(Key) NAME(LastPlanId) NAME(Logged) \
    NAME(MaxRows) NAME(Measure) NAME(Name) NAME(NextDepth) NAME(OperatorId) NAME(OrganisationId) \
    NAME(OrgName) NAME(PGAfterSI) NAME(PlanDateA) NAME(PlanDateB) NAME(PlanId) NAME(PlanTimeIn) \
    NAME(PlanTimeOut) NAME(Rows) NAME(ShowStaff) NAME(StPG) NAME(ToTime) NAME(WetSuitType)

// Dataset names keep their qry prefix in both constant and text, so Qry::qryDivers carries the
// text "qryDivers". A name listed twice in one list would declare the same enumerator and constant
// twice and stop the build.
#define ZELMAR_DATASET_NAMES(NAME, NAME_T) \
    NAME(qryAllCourses) NAME(qryAllLevels) NAME(qryAllOperators) NAME(qryAllPhotos) NAME(qryAllSizes) \
    NAME(qryAlreadyDiving) NAME(qryAlreadyDivingAround) NAME(qryBCD) NAME(qryBoatList) \
    NAME(qryBoatPlan) NAME(qryBT) NAME(qryBuddy) NAME(qryBuddyExact) NAME(qryBuddyName) \
    NAME(qryBuddySearch) NAME(qryCalendar) NAME(qryCalendarDay) NAME(qryCheckMeasure) \
    NAME(qryComputer) NAME(qryCountries) NAME(qryCourseByOrg) NAME(qryCourseOrg) NAME(qryCylinder) \
    NAME(qryDepths) NAME(qryDiveOrg) NAME(qryDiverDives) NAME(qryDiverEquipment) NAME(qryDiverLevel) \
    NAME(qryDiverList) NAME(qryDiverListExact) NAME(qryDiverListSearch) NAME(qryDiverMeasure) \
    NAME(qryDiverName) NAME(qryDiverPlan) NAME(qryDivers) NAME(qryDiveSites) NAME(qryDiveTableOrg) \
    NAME(qryDrysuit) NAME(qryDrySuitPPB) NAME(qryDrySuitTypes) NAME(qryEANx) NAME(qryEANxLevels) \
    NAME(qryEmergency) NAME(qryEmergencyInfo) NAME(qryEPlan) NAME(qryEPlanTableCheck) \
    NAME(qryEquipment) NAME(qryExportDiverById) NAME(qryExportDiverByName) NAME(qryExportDives) \
    NAME(qryExportRDP) NAME(qryExportRNT) NAME(qryExportSINT) NAME(qryExportTableList) \
    NAME(qryFilterCourse) NAME(qryFins) NAME(qryFlightCheck) NAME(qryGetDiverId) \
    NAME(qryGetOperatorId) NAME(qryGetOrgId) NAME(qryHoliday) NAME(qryImportWarnings) NAME(qryImpRDP) \
    NAME(qryInsureList) NAME(qryIRNT) NAME(qryIRNTBT) NAME(qryISInt) NAME(qryLastDiveBefore) \
    NAME(qryLastDives) NAME(qryLeaders) NAME(qryMakes) NAME(qryMasks) NAME(qryMaxDive) \
    NAME(qryMaxTimeDepth) NAME(qryMetricRDP) NAME(qryMRNT) NAME(qryMRNTBT) NAME(qryMSInt) \
    NAME(qryNewDiveNo) NAME(qryNewDiver) NAME(qryNewRDP) NAME(qryNewRNT) NAME(qryNewSINT) \
    NAME(qryOperators) NAME(qryOrganisations) NAME(qryOthersInSequence) NAME(qryPG) NAME(qryPGCells) \
    NAME(qryPhotoList) NAME(qryPlanDiver) NAME(qryPlanDiverByName) NAME(qryPlanOperators) \
    NAME(qryPlanPhotos) NAME(qryPlanPhotosAll) NAME(qryPrintDiver) NAME(qryPrintDiveSite) \
    NAME(qryPrintEPlan) NAME(qryPrintEquipment) NAME(qryRDPDepths) NAME(qryRDPPG) \
    NAME(qryReferenceUse) NAME(qryReg) NAME(qryResidualNitrogen) NAME(qryRNTDepths) NAME(qryRNTPG) \
    NAME(qrySettingCountry) NAME(qrySIntCredit) NAME(qrySINTEdPG) NAME(qrySINTStPG) NAME(qrySiteList) \
    NAME(qrySizes) NAME(qrySnorkel) NAME(qryTypes) NAME(qryVerifyDiver) NAME(qryVersions) \
    NAME(qryWarnings) NAME(qryWetsuit) NAME(qryWetSuitPPB) NAME(qryWetSuitTypes)

// Builds the enum: each name becomes one enumerator, numbered from 0 in list order, so
// Fld::O2PartPressure has id 0 and Fld::A id 1. Adding a name in the middle of a list renumbers
// every later name in that list.
#define ZELMAR_NAME_ID(n) n,
// The text is dropped here; only the constant's C++ name takes part in the enum.
#define ZELMAR_NAME_ID_T(n, t) n,
// Each constant is built from its id and its text, and #n spells the text exactly as the constant.
// So FullName and Fullname, PostCodeZip and PostcodeZip, and WetSuitType and WetsuitType are
// separate constants whose texts differ only in case.
#define ZELMAR_NAME_CONST(n) static constexpr Type_ n{Id_::n, #n};
// The given text replaces the stringised name: O2PartPressure gets the text "02PartPressure",
// which begins with a digit and could not be a constant's name.
#define ZELMAR_NAME_CONST_T(n, t) static constexpr Type_ n{Id_::n, t};
// Lists the constants in the same order as their ids, so All[i] is the name whose id is i and All
// has Count elements.
#define ZELMAR_NAME_LISTED(n) n,
// Works like ZELMAR_NAME_LISTED, since the text is already inside the constant.
#define ZELMAR_NAME_LISTED_T(n, t) n,
// S is the struct's name (Fld, Prm or Qry), NameType the class of its constants, and LIST one of
// the three name lists. Count_ is the enumerator after the last name, so Count equals the number
// of names. The enum lives inside Id_ so that its enumerators do not clash with the constants of
// the same names declared directly in S.
#define ZELMAR_NAME_STRUCT(S, NameType, LIST)                                                      \
    struct S {                                                                                     \
        using Type_ = NameType;                                                                    \
        struct Id_ {                                                                               \
            enum : int { LIST(ZELMAR_NAME_ID, ZELMAR_NAME_ID_T) Count_ };                           \
        };                                                                                         \
        static constexpr int Count = Id_::Count_;                                                  \
        LIST(ZELMAR_NAME_CONST, ZELMAR_NAME_CONST_T)                                               \
        static constexpr Type_ All[] = {LIST(ZELMAR_NAME_LISTED, ZELMAR_NAME_LISTED_T)};            \
    };

// Fields: Fld::AutoDiverId. Parameters: Prm::ActiveDiver. Datasets: Qry::qryDivers.
ZELMAR_NAME_STRUCT(Fld, FieldName, ZELMAR_FIELD_NAMES)
ZELMAR_NAME_STRUCT(Prm, ParamName, ZELMAR_PARAM_NAMES)
ZELMAR_NAME_STRUCT(Qry, DatasetName, ZELMAR_DATASET_NAMES)

#undef ZELMAR_NAME_ID
#undef ZELMAR_NAME_ID_T
#undef ZELMAR_NAME_CONST
#undef ZELMAR_NAME_CONST_T
#undef ZELMAR_NAME_LISTED
#undef ZELMAR_NAME_LISTED_T
#undef ZELMAR_NAME_STRUCT

// The crosstab views' letter columns "A".."Z", in order: the table layouts pick them by position.
inline constexpr FieldName CrosstabLetterFields[] = {
    Fld::A, Fld::B, Fld::C, Fld::D, Fld::E, Fld::F, Fld::G, Fld::H, Fld::I, Fld::J, Fld::K, Fld::L, Fld::M,
    Fld::N, Fld::O, Fld::P, Fld::Q, Fld::R, Fld::S, Fld::T, Fld::U, Fld::V, Fld::W, Fld::X, Fld::Y, Fld::Z};

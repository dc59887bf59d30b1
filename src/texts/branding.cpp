/*
 * Holds per-customer tables (type-name lists, default user passwords, version texts) and per-title
 * texts, and answers branding questions by index. Every lookup first maps an out-of-range customer
 * or title index to its start index, so any int stays inside the arrays. TitleText uses its
 * language index directly, so lang must be 0, 1 or 2.
 */
#include "texts/branding.h"

namespace vixa {

// One list per customer, all in the same entry order and each beginning with "Auto"; only the
// wording differs.
const std::array<TypeNameList, kCustomerCount> TypeNameLists = {{
    {"Auto", "ModelA(10-600kVA)", "ModelB(10-200kVA)", "ModelC(40-200kVA)", "ModelD(10-40kVA)",
     "ModelE(10-30kVA)", "ModelF(10-20kVA)", "ModelG(6-20kVA)", "ModelH(6-20kVA)",
     "ModelJ(1-3kVA)"},
    {"Auto", "3/3 ModelA(10-600kVA)", "3/3 ModelB(10-200kVA)", "3/3 ModelC(40-200kVA)",
     "3/3 ModelD(10-40kVA)", "3/3 ModelE(10-30kVA)", "3/1 ModelF(10-20kVA)", "31/1 ModelG(6-20kVA)",
     "1/1 ModelH(6-20kVA)", "1/1 ModelJ(1-3kVA)"},
    {"Auto", "3/3 ModelA(10-600kVA)", "3/3 ModelB(10-200kVA)", "3/3 ModelC(40-200kVA)",
     "3/3 ModelD(10-40kVA)", "3/3 ModelE(10-30kVA)", "3/1 ModelF(10-20kVA)", "31/1 ModelG(6-20kVA)",
     "1/1 ModelH(6-20kVA)", "1/1 ModelJ(1-3kVA)"},
    {"Auto", "3/3 ModelA(10-600kVA)", "3/3 ModelB(10-200kVA)", "3/3 ModelC(40-200kVA)",
     "3/3 ModelD(10-40kVA)", "3/3 ModelE(10-30kVA)", "3/1 ModelF(10-20kVA)", "31/1 ModelG(6-20kVA)",
     "1/1 ModelH(6-20kVA)", "1/1 ModelJ(1-3kVA)"},
    {"Auto", "KOLT900", "KOLT400", "QV3000", "3/3X(10-40kVA)", "3/3(10-30kVA)", "WJ120-31 10/20kVA",
     "DQF-5/8.3kVA", "WJ120-6/20kVA", "WJ120-1/3kVA"},
}};

// Indexed by customer like the other tables and read only through DefaultUserPassword in this
// file.
const std::array<std::string_view, kCustomerCount> DefaultUserPasswords = {
    "kvxr", "70418362", "70418362", "Rb4kd9Wm", "70418362"};

const std::array<std::string_view, kCustomerCount> VersionTexts = {
    "Version 1.90_E", "Version 1.90_EC", "Version 1.90_C", "Version 1.90_SEC",
    "Version 1.90.06_QTR_EN50171"};

// The traditional variant repeats the simplified title.
const std::array<LocalText, kTitleCount> TitleTexts = {{
    {"Corrand电源监控", "CORRAND POWER VIXA", "Corrand电源监控"},
    {"UPS电源监控", "UPS POWER VIXA", "UPS电源监控"},
    {"UPS电源监控", "UPS POWER VIXA", "UPS电源监控"},
}};

namespace {

// E.g. -1 or kCustomerCount itself gives kStartCustomerIndex.
int CustomerOrStart(int customer) {
  return customer >= 0 && customer < kCustomerCount ? customer : kStartCustomerIndex;
}

int TitleOrStart(int titleIndex) {
  return titleIndex >= 0 && titleIndex < kTitleCount ? titleIndex : kStartTitleIndex;
}

}  // namespace

const TypeNameList& TypeNames(int customer) {
  return TypeNameLists[static_cast<std::size_t>(CustomerOrStart(customer))];
}

std::string_view DefaultUserPassword(int customer) {
  return DefaultUserPasswords[static_cast<std::size_t>(CustomerOrStart(customer))];
}

std::string_view VersionText(int customer) {
  return VersionTexts[static_cast<std::size_t>(CustomerOrStart(customer))];
}

// Only the title index is clamped; lang indexes the LocalText directly.
std::string_view TitleText(int titleIndex, int lang) {
  return TitleTexts[static_cast<std::size_t>(TitleOrStart(titleIndex))][lang];
}

// The comparison follows clamping, so an out-of-range customer is treated as the start customer
// here too.
bool UsesFixedAccessCodes(int customer) { return CustomerOrStart(customer) == 3; }

// True only when both the customer and the UPS type match.
bool HasFourEntrySystemModeList(int customer, int upsType) {
  return CustomerOrStart(customer) == 4 && upsType == 6;
}

// An out-of-range title index counts as kStartTitleIndex in this and the following checks.
bool ShowsMakerBranding(int titleIndex) { return TitleOrStart(titleIndex) == 0; }

bool ServicePasswordFieldsDisabled(int titleIndex) { return TitleOrStart(titleIndex) == 2; }

bool HidesSecondSystemCodePage(int titleIndex, int upsType) {
  return TitleOrStart(titleIndex) == 2 && upsType == 4;
}

// Title index 0 shows the page for every UPS type but 8.
bool ShowsSecondMaintenanceCodePage(int titleIndex, int upsType) {
  return TitleOrStart(titleIndex) == 0 && upsType != 8;
}

}  // namespace vixa

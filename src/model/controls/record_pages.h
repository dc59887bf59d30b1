// Controls of the history-log and maintenance-code pages: download and save buttons, progress
// bars, notice labels and the maintenance-code triggers.
#pragma once

#include "model/controls/control_decl.h"

namespace vixa::ctl {

// History log.
VIXA_CONTROL(ButtonDownload);
// Every name declared here shares namespace vixa::ctl with the other page headers, so it must not
// repeat a name declared in any header included alongside it.
VIXA_CONTROL(ButtonSave);
// The history log has this bar; the maintenance codes below declare their own, ProgressBarSCode,
// so each group has its own bar.
VIXA_CONTROL(ProgressBarDownload);
// This Label2 is vixa::ctl::Label2; the password dialog's Label2 lives in
// vixa::ctl::password_dialog, so the two constants do not collide and each table refers to its
// own.
VIXA_CONTROL(Label2);  // download notice
// Maintenance codes.
VIXA_CONTROL(ButtonSCodeDownload);
// The maintenance-code buttons repeat the history-log pair by name, ButtonSCodeDownload and
// ButtonSCodeSave beside ButtonDownload and ButtonSave, and add their own progress bar and wait
// label.
VIXA_CONTROL(ButtonSCodeSave);
VIXA_CONTROL(ButtonSCodeTriggerSend);
VIXA_CONTROL(ButtonSCodeDefault);
VIXA_CONTROL(ProgressBarSCode);
VIXA_CONTROL(LabelSCodeWait);

// Maintenance-code trigger page: its group and the 128 trigger-bit boxes, box n for bit n.
VIXA_CONTROL(TabSheet14);
// GroupBoxSCode is declared between TabSheet14 and the boxes, and the table below keeps that
// order: sheet, group, then box 0 to box 127.
VIXA_CONTROL(GroupBoxSCode);
// The number ending each box name is both its bit number and its index in kSCodeBoxes:
// CheckBoxSCode0 is bit 0 and kSCodeBoxes[0].
VIXA_CONTROL(CheckBoxSCode0);
VIXA_CONTROL(CheckBoxSCode1);
VIXA_CONTROL(CheckBoxSCode2);
VIXA_CONTROL(CheckBoxSCode3);
VIXA_CONTROL(CheckBoxSCode4);
VIXA_CONTROL(CheckBoxSCode5);
VIXA_CONTROL(CheckBoxSCode6);
// Boxes 0 to 7 are the first eight of the 128 bits; CheckBoxSCode8 below starts the next eight.
VIXA_CONTROL(CheckBoxSCode7);
VIXA_CONTROL(CheckBoxSCode8);
VIXA_CONTROL(CheckBoxSCode9);
VIXA_CONTROL(CheckBoxSCode10);
VIXA_CONTROL(CheckBoxSCode11);
VIXA_CONTROL(CheckBoxSCode12);
VIXA_CONTROL(CheckBoxSCode13);
VIXA_CONTROL(CheckBoxSCode14);
VIXA_CONTROL(CheckBoxSCode15);
VIXA_CONTROL(CheckBoxSCode16);
VIXA_CONTROL(CheckBoxSCode17);
VIXA_CONTROL(CheckBoxSCode18);
VIXA_CONTROL(CheckBoxSCode19);
VIXA_CONTROL(CheckBoxSCode20);
VIXA_CONTROL(CheckBoxSCode21);
VIXA_CONTROL(CheckBoxSCode22);
VIXA_CONTROL(CheckBoxSCode23);
VIXA_CONTROL(CheckBoxSCode24);
VIXA_CONTROL(CheckBoxSCode25);
VIXA_CONTROL(CheckBoxSCode26);
VIXA_CONTROL(CheckBoxSCode27);
VIXA_CONTROL(CheckBoxSCode28);
VIXA_CONTROL(CheckBoxSCode29);
VIXA_CONTROL(CheckBoxSCode30);
VIXA_CONTROL(CheckBoxSCode31);
VIXA_CONTROL(CheckBoxSCode32);
VIXA_CONTROL(CheckBoxSCode33);
VIXA_CONTROL(CheckBoxSCode34);
VIXA_CONTROL(CheckBoxSCode35);
VIXA_CONTROL(CheckBoxSCode36);
VIXA_CONTROL(CheckBoxSCode37);
VIXA_CONTROL(CheckBoxSCode38);
VIXA_CONTROL(CheckBoxSCode39);
VIXA_CONTROL(CheckBoxSCode40);
VIXA_CONTROL(CheckBoxSCode41);
VIXA_CONTROL(CheckBoxSCode42);
VIXA_CONTROL(CheckBoxSCode43);
VIXA_CONTROL(CheckBoxSCode44);
VIXA_CONTROL(CheckBoxSCode45);
VIXA_CONTROL(CheckBoxSCode46);
VIXA_CONTROL(CheckBoxSCode47);
VIXA_CONTROL(CheckBoxSCode48);
VIXA_CONTROL(CheckBoxSCode49);
VIXA_CONTROL(CheckBoxSCode50);
VIXA_CONTROL(CheckBoxSCode51);
VIXA_CONTROL(CheckBoxSCode52);
VIXA_CONTROL(CheckBoxSCode53);
VIXA_CONTROL(CheckBoxSCode54);
VIXA_CONTROL(CheckBoxSCode55);
VIXA_CONTROL(CheckBoxSCode56);
VIXA_CONTROL(CheckBoxSCode57);
VIXA_CONTROL(CheckBoxSCode58);
VIXA_CONTROL(CheckBoxSCode59);
VIXA_CONTROL(CheckBoxSCode60);
VIXA_CONTROL(CheckBoxSCode61);
VIXA_CONTROL(CheckBoxSCode62);
// CheckBoxSCode63 ends the lower half, boxes 0 to 63; CheckBoxSCode64 starts the upper half, boxes
// 64 to 127.
VIXA_CONTROL(CheckBoxSCode63);
VIXA_CONTROL(CheckBoxSCode64);
VIXA_CONTROL(CheckBoxSCode65);
VIXA_CONTROL(CheckBoxSCode66);
VIXA_CONTROL(CheckBoxSCode67);
VIXA_CONTROL(CheckBoxSCode68);
VIXA_CONTROL(CheckBoxSCode69);
VIXA_CONTROL(CheckBoxSCode70);
VIXA_CONTROL(CheckBoxSCode71);
VIXA_CONTROL(CheckBoxSCode72);
VIXA_CONTROL(CheckBoxSCode73);
VIXA_CONTROL(CheckBoxSCode74);
VIXA_CONTROL(CheckBoxSCode75);
VIXA_CONTROL(CheckBoxSCode76);
VIXA_CONTROL(CheckBoxSCode77);
VIXA_CONTROL(CheckBoxSCode78);
VIXA_CONTROL(CheckBoxSCode79);
VIXA_CONTROL(CheckBoxSCode80);
VIXA_CONTROL(CheckBoxSCode81);
VIXA_CONTROL(CheckBoxSCode82);
VIXA_CONTROL(CheckBoxSCode83);
VIXA_CONTROL(CheckBoxSCode84);
VIXA_CONTROL(CheckBoxSCode85);
VIXA_CONTROL(CheckBoxSCode86);
VIXA_CONTROL(CheckBoxSCode87);
VIXA_CONTROL(CheckBoxSCode88);
VIXA_CONTROL(CheckBoxSCode89);
VIXA_CONTROL(CheckBoxSCode90);
VIXA_CONTROL(CheckBoxSCode91);
VIXA_CONTROL(CheckBoxSCode92);
VIXA_CONTROL(CheckBoxSCode93);
VIXA_CONTROL(CheckBoxSCode94);
VIXA_CONTROL(CheckBoxSCode95);
VIXA_CONTROL(CheckBoxSCode96);
VIXA_CONTROL(CheckBoxSCode97);
VIXA_CONTROL(CheckBoxSCode98);
VIXA_CONTROL(CheckBoxSCode99);
VIXA_CONTROL(CheckBoxSCode100);
VIXA_CONTROL(CheckBoxSCode101);
VIXA_CONTROL(CheckBoxSCode102);
VIXA_CONTROL(CheckBoxSCode103);
VIXA_CONTROL(CheckBoxSCode104);
VIXA_CONTROL(CheckBoxSCode105);
VIXA_CONTROL(CheckBoxSCode106);
VIXA_CONTROL(CheckBoxSCode107);
VIXA_CONTROL(CheckBoxSCode108);
VIXA_CONTROL(CheckBoxSCode109);
VIXA_CONTROL(CheckBoxSCode110);
VIXA_CONTROL(CheckBoxSCode111);
VIXA_CONTROL(CheckBoxSCode112);
VIXA_CONTROL(CheckBoxSCode113);
VIXA_CONTROL(CheckBoxSCode114);
VIXA_CONTROL(CheckBoxSCode115);
VIXA_CONTROL(CheckBoxSCode116);
VIXA_CONTROL(CheckBoxSCode117);
VIXA_CONTROL(CheckBoxSCode118);
VIXA_CONTROL(CheckBoxSCode119);
VIXA_CONTROL(CheckBoxSCode120);
VIXA_CONTROL(CheckBoxSCode121);
VIXA_CONTROL(CheckBoxSCode122);
VIXA_CONTROL(CheckBoxSCode123);
VIXA_CONTROL(CheckBoxSCode124);
VIXA_CONTROL(CheckBoxSCode125);
VIXA_CONTROL(CheckBoxSCode126);
// The last box: numbering runs from 0 to 127, so there is no CheckBoxSCode128, and box n sits at
// index n of the 128-entry list below.
VIXA_CONTROL(CheckBoxSCode127);
// Maps bit number to box name for code that works by index: bit n is kSCodeBoxes[n], so bit 37
// gives the array CheckBoxSCode37, whose text is "CheckBoxSCode37", without building the name at
// run time. The pointers point at the constants above. Keep exactly 128 initializers in order 0 to
// 127: a missing one leaves the last slots null with no compile error, and an extra one fails to
// compile.
inline constexpr const char* kSCodeBoxes[128] = {
    CheckBoxSCode0,
    CheckBoxSCode1,
    CheckBoxSCode2,
    CheckBoxSCode3,
    CheckBoxSCode4,
    CheckBoxSCode5,
    CheckBoxSCode6,
    CheckBoxSCode7,
    CheckBoxSCode8,
    CheckBoxSCode9,
    CheckBoxSCode10,
    CheckBoxSCode11,
    CheckBoxSCode12,
    CheckBoxSCode13,
    CheckBoxSCode14,
    CheckBoxSCode15,
    CheckBoxSCode16,
    CheckBoxSCode17,
    CheckBoxSCode18,
    CheckBoxSCode19,
    CheckBoxSCode20,
    CheckBoxSCode21,
    CheckBoxSCode22,
    CheckBoxSCode23,
    CheckBoxSCode24,
    CheckBoxSCode25,
    CheckBoxSCode26,
    CheckBoxSCode27,
    CheckBoxSCode28,
    CheckBoxSCode29,
    CheckBoxSCode30,
    CheckBoxSCode31,
    CheckBoxSCode32,
    CheckBoxSCode33,
    CheckBoxSCode34,
    CheckBoxSCode35,
    CheckBoxSCode36,
    CheckBoxSCode37,
    CheckBoxSCode38,
    CheckBoxSCode39,
    CheckBoxSCode40,
    CheckBoxSCode41,
    CheckBoxSCode42,
    CheckBoxSCode43,
    CheckBoxSCode44,
    CheckBoxSCode45,
    CheckBoxSCode46,
    CheckBoxSCode47,
    CheckBoxSCode48,
    CheckBoxSCode49,
    CheckBoxSCode50,
    CheckBoxSCode51,
    CheckBoxSCode52,
    CheckBoxSCode53,
    CheckBoxSCode54,
    CheckBoxSCode55,
    CheckBoxSCode56,
    CheckBoxSCode57,
    CheckBoxSCode58,
    CheckBoxSCode59,
    CheckBoxSCode60,
    CheckBoxSCode61,
    CheckBoxSCode62,
    CheckBoxSCode63,
    CheckBoxSCode64,
    CheckBoxSCode65,
    CheckBoxSCode66,
    CheckBoxSCode67,
    CheckBoxSCode68,
    CheckBoxSCode69,
    CheckBoxSCode70,
    CheckBoxSCode71,
    CheckBoxSCode72,
    CheckBoxSCode73,
    CheckBoxSCode74,
    CheckBoxSCode75,
    CheckBoxSCode76,
    CheckBoxSCode77,
    CheckBoxSCode78,
    CheckBoxSCode79,
    CheckBoxSCode80,
    CheckBoxSCode81,
    CheckBoxSCode82,
    CheckBoxSCode83,
    CheckBoxSCode84,
    CheckBoxSCode85,
    CheckBoxSCode86,
    CheckBoxSCode87,
    CheckBoxSCode88,
    CheckBoxSCode89,
    CheckBoxSCode90,
    CheckBoxSCode91,
    CheckBoxSCode92,
    CheckBoxSCode93,
    CheckBoxSCode94,
    CheckBoxSCode95,
    CheckBoxSCode96,
    CheckBoxSCode97,
    CheckBoxSCode98,
    CheckBoxSCode99,
    CheckBoxSCode100,
    CheckBoxSCode101,
    CheckBoxSCode102,
    CheckBoxSCode103,
    CheckBoxSCode104,
    CheckBoxSCode105,
    CheckBoxSCode106,
    CheckBoxSCode107,
    CheckBoxSCode108,
    CheckBoxSCode109,
    CheckBoxSCode110,
    CheckBoxSCode111,
    CheckBoxSCode112,
    CheckBoxSCode113,
    CheckBoxSCode114,
    CheckBoxSCode115,
    CheckBoxSCode116,
    CheckBoxSCode117,
    CheckBoxSCode118,
    CheckBoxSCode119,
    CheckBoxSCode120,
    CheckBoxSCode121,
    CheckBoxSCode122,
    CheckBoxSCode123,
    CheckBoxSCode124,
    CheckBoxSCode125,
    CheckBoxSCode126,
    CheckBoxSCode127,
};

// All 140 entries (ten record controls, TabSheet14, GroupBoxSCode and the 128 boxes) carry
// kPageNotBuilt, so HasWidget() is false for each and the window test expects no widget for any.
// The boxes are listed 0 to 127, the same order as kSCodeBoxes. When the trigger page is built,
// remove kPageNotBuilt from each entry whose widget the window creates.
inline constexpr ControlDecl kRecordPagesControls[] = {
    {ButtonDownload, kPageNotBuilt},         {ButtonSave, kPageNotBuilt},
    {ProgressBarDownload, kPageNotBuilt},    {Label2, kPageNotBuilt},
    {ButtonSCodeDownload, kPageNotBuilt},    {ButtonSCodeSave, kPageNotBuilt},
    {ButtonSCodeTriggerSend, kPageNotBuilt}, {ButtonSCodeDefault, kPageNotBuilt},
    {ProgressBarSCode, kPageNotBuilt},       {LabelSCodeWait, kPageNotBuilt},
    {TabSheet14, kPageNotBuilt},
    {GroupBoxSCode, kPageNotBuilt},
    {CheckBoxSCode0, kPageNotBuilt},
    {CheckBoxSCode1, kPageNotBuilt},
    {CheckBoxSCode2, kPageNotBuilt},
    {CheckBoxSCode3, kPageNotBuilt},
    {CheckBoxSCode4, kPageNotBuilt},
    {CheckBoxSCode5, kPageNotBuilt},
    {CheckBoxSCode6, kPageNotBuilt},
    {CheckBoxSCode7, kPageNotBuilt},
    {CheckBoxSCode8, kPageNotBuilt},
    {CheckBoxSCode9, kPageNotBuilt},
    {CheckBoxSCode10, kPageNotBuilt},
    {CheckBoxSCode11, kPageNotBuilt},
    {CheckBoxSCode12, kPageNotBuilt},
    {CheckBoxSCode13, kPageNotBuilt},
    {CheckBoxSCode14, kPageNotBuilt},
    {CheckBoxSCode15, kPageNotBuilt},
    {CheckBoxSCode16, kPageNotBuilt},
    {CheckBoxSCode17, kPageNotBuilt},
    {CheckBoxSCode18, kPageNotBuilt},
    {CheckBoxSCode19, kPageNotBuilt},
    {CheckBoxSCode20, kPageNotBuilt},
    {CheckBoxSCode21, kPageNotBuilt},
    {CheckBoxSCode22, kPageNotBuilt},
    {CheckBoxSCode23, kPageNotBuilt},
    {CheckBoxSCode24, kPageNotBuilt},
    {CheckBoxSCode25, kPageNotBuilt},
    {CheckBoxSCode26, kPageNotBuilt},
    {CheckBoxSCode27, kPageNotBuilt},
    {CheckBoxSCode28, kPageNotBuilt},
    {CheckBoxSCode29, kPageNotBuilt},
    {CheckBoxSCode30, kPageNotBuilt},
    {CheckBoxSCode31, kPageNotBuilt},
    {CheckBoxSCode32, kPageNotBuilt},
    {CheckBoxSCode33, kPageNotBuilt},
    {CheckBoxSCode34, kPageNotBuilt},
    {CheckBoxSCode35, kPageNotBuilt},
    {CheckBoxSCode36, kPageNotBuilt},
    {CheckBoxSCode37, kPageNotBuilt},
    {CheckBoxSCode38, kPageNotBuilt},
    {CheckBoxSCode39, kPageNotBuilt},
    {CheckBoxSCode40, kPageNotBuilt},
    {CheckBoxSCode41, kPageNotBuilt},
    {CheckBoxSCode42, kPageNotBuilt},
    {CheckBoxSCode43, kPageNotBuilt},
    {CheckBoxSCode44, kPageNotBuilt},
    {CheckBoxSCode45, kPageNotBuilt},
    {CheckBoxSCode46, kPageNotBuilt},
    {CheckBoxSCode47, kPageNotBuilt},
    {CheckBoxSCode48, kPageNotBuilt},
    {CheckBoxSCode49, kPageNotBuilt},
    {CheckBoxSCode50, kPageNotBuilt},
    {CheckBoxSCode51, kPageNotBuilt},
    {CheckBoxSCode52, kPageNotBuilt},
    {CheckBoxSCode53, kPageNotBuilt},
    {CheckBoxSCode54, kPageNotBuilt},
    {CheckBoxSCode55, kPageNotBuilt},
    {CheckBoxSCode56, kPageNotBuilt},
    {CheckBoxSCode57, kPageNotBuilt},
    {CheckBoxSCode58, kPageNotBuilt},
    {CheckBoxSCode59, kPageNotBuilt},
    {CheckBoxSCode60, kPageNotBuilt},
    {CheckBoxSCode61, kPageNotBuilt},
    {CheckBoxSCode62, kPageNotBuilt},
    {CheckBoxSCode63, kPageNotBuilt},
    {CheckBoxSCode64, kPageNotBuilt},
    {CheckBoxSCode65, kPageNotBuilt},
    {CheckBoxSCode66, kPageNotBuilt},
    {CheckBoxSCode67, kPageNotBuilt},
    {CheckBoxSCode68, kPageNotBuilt},
    {CheckBoxSCode69, kPageNotBuilt},
    {CheckBoxSCode70, kPageNotBuilt},
    {CheckBoxSCode71, kPageNotBuilt},
    {CheckBoxSCode72, kPageNotBuilt},
    {CheckBoxSCode73, kPageNotBuilt},
    {CheckBoxSCode74, kPageNotBuilt},
    {CheckBoxSCode75, kPageNotBuilt},
    {CheckBoxSCode76, kPageNotBuilt},
    {CheckBoxSCode77, kPageNotBuilt},
    {CheckBoxSCode78, kPageNotBuilt},
    {CheckBoxSCode79, kPageNotBuilt},
    {CheckBoxSCode80, kPageNotBuilt},
    {CheckBoxSCode81, kPageNotBuilt},
    {CheckBoxSCode82, kPageNotBuilt},
    {CheckBoxSCode83, kPageNotBuilt},
    {CheckBoxSCode84, kPageNotBuilt},
    {CheckBoxSCode85, kPageNotBuilt},
    {CheckBoxSCode86, kPageNotBuilt},
    {CheckBoxSCode87, kPageNotBuilt},
    {CheckBoxSCode88, kPageNotBuilt},
    {CheckBoxSCode89, kPageNotBuilt},
    {CheckBoxSCode90, kPageNotBuilt},
    {CheckBoxSCode91, kPageNotBuilt},
    {CheckBoxSCode92, kPageNotBuilt},
    {CheckBoxSCode93, kPageNotBuilt},
    {CheckBoxSCode94, kPageNotBuilt},
    {CheckBoxSCode95, kPageNotBuilt},
    {CheckBoxSCode96, kPageNotBuilt},
    {CheckBoxSCode97, kPageNotBuilt},
    {CheckBoxSCode98, kPageNotBuilt},
    {CheckBoxSCode99, kPageNotBuilt},
    {CheckBoxSCode100, kPageNotBuilt},
    {CheckBoxSCode101, kPageNotBuilt},
    {CheckBoxSCode102, kPageNotBuilt},
    {CheckBoxSCode103, kPageNotBuilt},
    {CheckBoxSCode104, kPageNotBuilt},
    {CheckBoxSCode105, kPageNotBuilt},
    {CheckBoxSCode106, kPageNotBuilt},
    {CheckBoxSCode107, kPageNotBuilt},
    {CheckBoxSCode108, kPageNotBuilt},
    {CheckBoxSCode109, kPageNotBuilt},
    {CheckBoxSCode110, kPageNotBuilt},
    {CheckBoxSCode111, kPageNotBuilt},
    {CheckBoxSCode112, kPageNotBuilt},
    {CheckBoxSCode113, kPageNotBuilt},
    {CheckBoxSCode114, kPageNotBuilt},
    {CheckBoxSCode115, kPageNotBuilt},
    {CheckBoxSCode116, kPageNotBuilt},
    {CheckBoxSCode117, kPageNotBuilt},
    {CheckBoxSCode118, kPageNotBuilt},
    {CheckBoxSCode119, kPageNotBuilt},
    {CheckBoxSCode120, kPageNotBuilt},
    {CheckBoxSCode121, kPageNotBuilt},
    {CheckBoxSCode122, kPageNotBuilt},
    {CheckBoxSCode123, kPageNotBuilt},
    {CheckBoxSCode124, kPageNotBuilt},
    {CheckBoxSCode125, kPageNotBuilt},
    {CheckBoxSCode126, kPageNotBuilt},
    {CheckBoxSCode127, kPageNotBuilt},
};

}  // namespace vixa::ctl

#pragma once
// Resource id of the program icon in both executables (the lowest icon id, so the file
// manager shows it). Windows may load it for their title bars with LoadIconW.
#define LANCHE_PROGRAM_ICON 1

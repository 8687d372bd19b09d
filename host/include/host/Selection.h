// The stand-in's selection layer as tests and torvel-host reach it.
#pragma once

#include <string>

namespace host {

// Empties the active selection (without a journal entry) and registers the selection
// layer's commands: select, ls, delete, duplicate, move, rotate, scale, xform,
// pointPosition, polyColorSet, polyColorPerVertex and file (-import, -exportSelected). From
// then on the creation commands select what they make. Call after host::resetScene().
void resetSelection();

// The active selection's strings joined by spaces, as its journal entries show it
// ("pPlane1.vtx[0:3] pCube1").
std::string activeSelectionText();

}  // namespace host

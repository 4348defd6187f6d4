#include "puzzle/input/DragzoneView.h"

// The marker has no code of its own; this unit links its registration into the game.

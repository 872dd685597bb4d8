// The competitor record is shared by every subsystem that hands a player to a shooter.
#pragma once

#include "core/PlayerProfile.h"

#pragma once
// Every ready-made document of the fake system: the protocol's own and those of each
// kind group.
#include "FakeLumenhaven/DevicesDocuments.h"
#include "FakeLumenhaven/EventDocuments.h"
#include "FakeLumenhaven/ProtocolDocuments.h"
#include "FakeLumenhaven/RecordingDocuments.h"

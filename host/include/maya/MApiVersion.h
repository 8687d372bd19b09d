// The API version a plug-in was built against and the plug-in signature block, defined as
// exported data in the one unit that includes this header (through MFnPlugin.h). The host reads
// MApiVersion when it loads the library; both must stay non-const and non-static to be exported.
#pragma once

#include <maya/MTypes.h>

#if !defined(MNoVersionString)
#define MAPI_VERSION_TEXT_(version) #version
#define MAPI_VERSION_TEXT(version) MAPI_VERSION_TEXT_(version)
extern "C" {
PLUGIN_EXPORT char MApiVersion[] = MAPI_VERSION_TEXT(MAYA_API_VERSION);
PLUGIN_EXPORT char ADSK_PLUGIN_SIGNATURE[] = "TORVEL-stand-in-unsigned-plug-in";
}
#endif

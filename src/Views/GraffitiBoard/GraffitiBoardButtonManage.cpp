/*
 * Holds one shared tool status, created on first use.
 */
#include "Views/GraffitiBoard/GraffitiBoardButtonManage.h"

GraffitiBoardButtonManage& GraffitiBoardButtonManage::shareManage() {
    static GraffitiBoardButtonManage shared;
    return shared;
}

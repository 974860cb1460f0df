#include "NetworkPaths.h"

#include "DeviceRoot.h"

std::string NetworkPaths::vendorFolder() {
    return DeviceRoot::map("/data/kavitron--no-print");
}

std::string NetworkPaths::wepScript() {
    return vendorFolder() + "/wep.sh";
}

std::string NetworkPaths::wpaScript() {
    return vendorFolder() + "/wpa.sh";
}

std::string NetworkPaths::wifiShutdownScript() {
    return vendorFolder() + "/rm.sh";
}

std::string NetworkPaths::wpaPskConfig() {
    return vendorFolder() + "/wpa-psk-tkip.conf";
}

std::string NetworkPaths::wpa2PskConfig() {
    return vendorFolder() + "/wpa2-psk-tkip.conf";
}

std::string NetworkPaths::wpaSupplicantConfig() {
    return vendorFolder() + "/wpa_supplicant.conf";
}

std::string NetworkPaths::essidScript() {
    return DeviceRoot::map("/data/auto2.sh");
}

std::string NetworkPaths::addressScript() {
    return DeviceRoot::map("/data/auto3.sh");
}

std::string NetworkPaths::wifiAddressFile() {
    return DeviceRoot::map("/data/wifiip");
}

std::string NetworkPaths::net3gSettings() {
    return DeviceRoot::map("/data/net3gini");
}

std::string NetworkPaths::wifiDriverScript() {
    return DeviceRoot::map("/qte/auto.sh");
}

std::string NetworkPaths::modemPower() {
    return DeviceRoot::map("/qte/3G_power_on_off");
}

std::string NetworkPaths::modemDial() {
    return DeviceRoot::map("/qte/tg.sh");
}

std::string NetworkPaths::modemPort() {
    return DeviceRoot::deviceNode("ttyACM2");
}

std::string NetworkPaths::dialLog() {
    return DeviceRoot::map("/tmp/ppplog");
}

std::string NetworkPaths::kernelModules() {
    return DeviceRoot::map("/proc/modules");
}

std::string NetworkPaths::storeFolder(bool arm2416, bool zeroSuffixed) {
    return DeviceRoot::map(arm2416 ? "/data/flash" : "/root/flash") +
           (zeroSuffixed ? "/vq_book0" : "/vq_book");
}

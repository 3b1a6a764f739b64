#pragma once

class ZString;

/// The maker's service addresses, made from the build settings' hosts. Never
/// null: empty strings (the service off) until `applyBuildSettings` fills them.
/// Kept for the life of the process; read from the main thread.

/// Configuration server, client-id request.
extern ZString* CONFIG_CLIENT_ID_URL;
/// Configuration server, configuration request.
extern ZString* CONFIG_URL;
/// Progress service, registration.
extern ZString* F2P_REGISTRATION_URL;
/// Progress service, experience.
extern ZString* F2P_EXPERIENCE_URL;
/// Images of special offers; "%1" takes the image file name.
extern ZString* SALES_IMAGES_URL;
/// The build's data files on the web host; "%1" takes the file name.
extern ZString* DATA_FILES_URL;

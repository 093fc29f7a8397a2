#pragma once

#include <cstdint>

// The ids of the program options, each named after its key in section "Optionen". Ids between
// those listed are no options. Colours are 0x00BBGGRR numbers.
enum TOptionID : uint16_t {
    OPT_RoderaProg = 1256,   // the outside house-calculation program
    OPT_VorlagenDir = 1257,  // folder of the report templates (placeholders)
    OPT_ReportDir = 1258,    // folder of the written reports (placeholders)
    OPT_ReportApp = 1259,    // program that opens reports (placeholders)
    OPT_StdErgReport = 1260, // standard results report (placeholders)
    OPT_DefKlimaort = 1261,  // default climate location
    OPT_DefBodenort = 1262,  // default ground-temperature location
    OPT_DefWetterort = 1263, // default weather location
    OPT_ReportPrint = 1264,  // reports are printed
    OPT_WarnQTemp1 = 1265,   // warn of a source temperature outside the heat pump's table
    OPT_WarnVorlauf1 = 1266, // warn of a flow temperature above the design value (run-time flag)
    OPT_WarnDVundSP = 1267,  // warn about the brine pump's power
    OPT_GeldInEuro = 1268,   // money in euro
    // Additional costs per heating system, lists of seven numbers.
    OPT_ZKostenElektrisch = 1277,
    OPT_ZKostenGas = 1278,
    OPT_ZKostenNSpeicher = 1279,
    OPT_ZKostenOel = 1280,
    OPT_ZKostenWP = 1281,
    // Chart and grid colours.
    OPT_ColorQTempU = 1282,
    OPT_ColorSTemp = 1283,
    OPT_ColorQTempG = 1284,
    OPT_ColorBkgndHaus = 1285,
    OPT_ColorBkgndQuelle = 1286,
    OPT_ColorHeizBedarf = 1287,
    OPT_ColorWaWaBedarf = 1288,
    OPT_ColorBkgndWPD = 1289,
    OPT_ColorStdWWPD = 1290,
    OPT_PolysunProg = 1291, // the outside solar-simulation program
    OPT_GrenzBT = 1293,     // limit of the dimensioning and heat-source pages
    OPT_DefTarif = 1294,    // default tariff
    OPT_SaveReport = 1295,  // reports stay in the report folder; 0: the temporary folder
    OPT_ColorSolarGewinn = 1296,
    OPT_ZKostenZET = 1299,   // additional costs of the second energy carrier, list of seven
    OPT_NameZET = 1300,      // name of the user's own second energy carrier
    OPT_WarnSTuSolar = 1301, // warn in the solar feed-in into the source
    OPT_GrenzErdT = 1302,    // ground-temperature limit (°C) of the evaluation
    OPT_GrenzEinT = 1303,    // temperature limit (°C) of the project calculation
    OPT_DefSonnenort = 1304, // default sunshine location
    OPT_Wirtschaft = 1305,   // pairs of the economic comparison
    OPT_ColorBkgndWIV = 1306,
    OPT_ColorBkgndBKV = 1307,
    OPT_ColorWIV = 1308,
    OPT_ColorBKV = 1309,
    OPT_KVhorizontal = 1310, // cost charts with horizontal bars
    OPT_BKostenDaten = 1311, // operating-cost pairs: price and efficiency per heating system
    OPT_ColorBkgndHF = 1312, // background of the hint texts
    OPT_ColorHFtext = 1313,  // colour of the hint texts
    OPT_WPLaufzeit = 1314,   // heat-pump running hours per year
    OPT_ColorWK = 1328,
    OPT_Classic = 1329,    // set to 1 by every load
    OPT_UserReport = 1330, // kept, not read
    // The third additional-cost value per heating system.
    OPT_WKostenElektrisch = 1331,
    OPT_WKostenGas = 1332,
    OPT_WKostenNSpeicher = 1333,
    OPT_WKostenOel = 1334,
    OPT_WKostenWP = 1335,
    OPT_WKostenZET = 1336,
    OPT_DefKLand = 1339, // default country of the climate lists
    OPT_KLandAnz = 1340, // countries shown in the climate lists, "(D)(A)(CH)"
    OPT_PEFaktor = 1341, // primary-energy factor
    OPT_ExMode = 1342,   // expert mode of the data pages
    OPT_Vorlage1 = 1343, // kept, not read
    OPT_Vorlage2 = 1344, // kept, not read
    OPT_Vorlage3 = 1345, // kept, not read
    OPT_ColorBKV2 = 1346,
    OPT_ReportBKO = 1347,      // report setting
    OPT_AskDS = 1348,          // read by the options pages only
    OPT_ImgDir = 1349,         // folder of the pictures
    OPT_AQT = 1350,            // read by the options pages only
    OPT_Vorlage4 = 1351,       // kept, not read
    OPT_RDF = 1352,            // pipe diameter of the dimensioning page, collectors
    OPT_RDV = 1353,            // pipe diameter of the dimensioning page, probes
    OPT_RMW = 1354,            // the report program falls back on the documents' program
    OPT_GSW = 1355,            // chart switch, reset by the report run
    OPT_GHB = 1356,            // kept, not read
    OPT_CAS = 1357,            // read by the options pages only
    OPT_CAG = 1358,            // read by the options pages only
    OPT_CAO = 1359,            // read by the options pages only
    OPT_IKF = 1360,            // read by the options pages only
    OPT_WarnKeinHeizen = 1362, // warn when no month needs heating
    OPT_PEFaktor2 = 1363,      // second primary-energy factor
};

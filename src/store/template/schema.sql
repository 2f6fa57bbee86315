-- The template database, of which every user's database is a copy.
-- AUTOINCREMENT keeps an id from being used twice. Large blobs stand last in their rows, since
-- reading a column means walking through those before it.

CREATE TABLE UserInfo (
    UserName TEXT,
    Password TEXT
);

CREATE TABLE PlatformSetting (
    PlatformName TEXT,
    VideoSourceType INTEGER,
    VideoFilePath TEXT,
    VideoWidth INTEGER,
    VideoHeight INTEGER,
    Arithmetic INTEGER,
    TotalAreaThresh REAL,
    TotalActivityThresh REAL,
    StruggleUpAreaThresh REAL,
    StruggleUpActivityThresh REAL,
    StruggleDownAreaThresh REAL,
    StruggleDownActivityThresh REAL,
    StartDelay INTEGER,
    EndDelay INTEGER,
    MouseWidthMin INTEGER,
    MouseWidthMax INTEGER,
    MouseHeightMin INTEGER,
    MouseHeightMax INTEGER,
    StateContinuesThresh INTEGER
);
CREATE INDEX PlatformSettingByName ON PlatformSetting (PlatformName);

CREATE TABLE PlatformChannel (
    ChannelID INTEGER PRIMARY KEY AUTOINCREMENT,
    PlatformName TEXT,
    ChannelName TEXT,
    HighThreshold INTEGER,
    LowThreshold INTEGER,
    WaterSurfaceHighThresh INTEGER,
    WaterSurfaceLowThresh INTEGER,
    CalibrationValue INTEGER,
    [Left] INTEGER,
    Top INTEGER,
    [Right] INTEGER,
    Bottom INTEGER,
    WaterSurfaceLine INTEGER,
    StruggleUpLine INTEGER,
    StruggleDownLine INTEGER,
    BackGroundPicture BLOB
);
CREATE INDEX PlatformChannelByPlatform ON PlatformChannel (PlatformName);

CREATE TABLE Ruler (
    ChannelID INTEGER,
    sx INTEGER,
    ex INTEGER,
    y INTEGER
);
CREATE INDEX RulerByChannel ON Ruler (ChannelID);

CREATE TABLE AnimalField (
    PlatformName TEXT,
    FiledName TEXT,
    FieldType INTEGER,
    FieldUnit TEXT,
    FieldDiscription TEXT
);
CREATE INDEX AnimalFieldByPlatform ON AnimalField (PlatformName);

CREATE TABLE TrackRecord (
    TrackRecordID INTEGER PRIMARY KEY AUTOINCREMENT,
    MouseName TEXT,
    VideoSourceType INTEGER,
    VideoSourcePath TEXT,
    TrackName TEXT,
    TrackDate TEXT,
    ChannelID INTEGER,
    VideoRecord INTEGER,
    VideoRecordFileName TEXT,
    TrackDuration REAL,
    MouseStateSet BLOB,
    SpeedSet BLOB,
    TrackSet BLOB
);
CREATE INDEX TrackRecordByChannel ON TrackRecord (ChannelID);

CREATE TABLE TrackAnalyze (
    TrackAnalyzeID INTEGER PRIMARY KEY AUTOINCREMENT,
    TrackRecordID INTEGER,
    Distance REAL,
    Duration REAL,
    ImmobilityDuration REAL,
    ImmobilityTimes INTEGER,
    ImmobilityLatency REAL,
    StruggleDuration REAL,
    StruggleTimes INTEGER,
    StruggleLatency REAL,
    MobilityDuration REAL,
    MobilityTimes INTEGER,
    MobilityLatency REAL
);
CREATE INDEX TrackAnalyzeByTrack ON TrackAnalyze (TrackRecordID);

CREATE TABLE ExperimentResult (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    Name TEXT,
    Time TEXT,
    Discription TEXT,
    PlatformName TEXT,
    AnimalInfo BLOB,
    TrackRecordResult BLOB
);

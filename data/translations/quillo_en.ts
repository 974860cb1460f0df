<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>InfoLines</name>
    <message>
        <source>NO SPACE!</source>
        <extracomment>Shown when a setting, bookmark or list could not be saved because its storage is full.</extracomment>
        <translation>Not enough space: the change was not saved</translation>
    </message>
    <message>
        <source>Save Fail</source>
        <extracomment>Shown when a setting, bookmark or list could not be saved for another reason than a full storage.</extracomment>
        <translation>Could not save the change</translation>
    </message>
</context>
<context>
    <name>EImFrame</name>
    <message>
        <source>9/0</source>
        <translation>9/0</translation>
    </message>
</context>
<context>
    <name>MessageEventDialog</name>
    <message>
        <source>please input correct date and time:
Year:yyyy Mounth:MM Day dd
Hour:hh Minute:mm</source>
        <translation>please input correct date and time:
Year:yyyy Month:MM Date:dd
Hour:hh Minute:mm</translation>
    </message>
</context>
<context>
    <name>MySettings</name>
    <message>
        <source>Auto Shutdown Settings</source>
        <translation>Auto Shut down Settings</translation>
    </message>
    <message>
        <source>Restore Factory Settings</source>
        <translation>Restore Default Settings</translation>
    </message>
    <message>
        <source>setting will be lost.</source>
        <translation>User settings will be lost</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Date</translation>
    </message>
</context>
<context>
    <name>Template</name>
    <message>
        <source>Connect Net Fail</source>
        <extracomment>Shown when the confirmation of a password typed into a store form differs from the password.</extracomment>
        <translation>The passwords do not match</translation>
    </message>
    <message>
        <source>Connect Net Fail</source>
        <comment>network</comment>
        <extracomment>Shown when a store download or page request fails.</extracomment>
        <translation>Could not connect to the network</translation>
    </message>
    <message>
        <source>Download Incomplete</source>
        <extracomment>Shown when a store download ended with another size than the store page gave.</extracomment>
        <translation>The download is incomplete</translation>
    </message>
    <message>
        <source>Download Damaged</source>
        <extracomment>Shown when a store download arrived whole but its digest differs from the store page's.</extracomment>
        <translation>The downloaded file is damaged</translation>
    </message>
    <message>
        <source>No Enough Space</source>
        <extracomment>Shown when the storage has too little room for a store download.</extracomment>
        <translation>Not enough space</translation>
    </message>
    <message>
        <source>Downloading ...</source>
        <extracomment>Shown while a store download runs.</extracomment>
        <translation>Downloading...</translation>
    </message>
    <message>
        <source>DownLoad successfull</source>
        <extracomment>Shown when a store download has ended well.</extracomment>
        <translation>Download successful</translation>
    </message>
    <message>
        <source>File Exist</source>
        <extracomment>Shown when the file a store page offers is already on the device.</extracomment>
        <translation>The file is already on the device</translation>
    </message>
    <message>
        <source>Insert TF Card</source>
        <extracomment>Shown when a store download goes to the SD card and no card is in.</extracomment>
        <translation>Insert an SD card</translation>
    </message>
    <message>
        <source>Create File Fail</source>
        <extracomment>Shown when a store download's file cannot be created.</extracomment>
        <translation>The file cannot be created</translation>
    </message>
    <message>
        <source>Connet Net,Please Wait ...</source>
        <extracomment>Shown when a store form could not be sent.</extracomment>
        <translation>Connecting, please wait...</translation>
    </message>
</context>
<context>
    <name>BookMarks</name>
    <message>
        <source>Bookmarks</source>
        <translation>Bookmarks</translation>
    </message>
    <message>
        <source>Bookmark</source>
        <translation>Bookmark</translation>
    </message>
    <message>
        <source>AuthorsBook</source>
        <translation>Author</translation>
    </message>
    <message>
        <source>Publisher</source>
        <translation>Publisher</translation>
    </message>
    <message>
        <source>SeriesBook</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>No File!</source>
        <translation>No File!</translation>
    </message>
    <message>
        <source>Unknown Author</source>
        <translation>Unknown Author</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>confirm</source>
        <translation>confirm</translation>
    </message>
</context>
<context>
    <name>BookMarkDescription</name>
    <message>
        <source>Bookmarks</source>
        <translation>Bookmarks</translation>
    </message>
    <message>
        <source>Detail List</source>
        <translation>Detail List</translation>
    </message>
    <message>
        <source>confirm</source>
        <translation>confirm</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>No File!</source>
        <translation>No File!</translation>
    </message>
    <message>
        <source>Description-Page </source>
        <translation>Description-Page </translation>
    </message>
    <message>
        <source>ZoomSize:</source>
        <translation>ZoomSize:</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>Author</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source> file</source>
        <translation> file</translation>
    </message>
</context>
<context>
    <name>FileBrowser</name>
    <message>
        <source>File Explorer</source>
        <translation>File Explorer</translation>
    </message>
    <message>
        <source>confirm</source>
        <translation>confirm</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>No File!</source>
        <translation>No File!</translation>
    </message>
    <message>
        <source>Warning:deleting File fail!!!</source>
        <translation>Some files could not be deleted</translation>
    </message>
</context>
<context>
    <name>MemorySelect</name>
    <message>
        <source>File Explorer</source>
        <translation>File Explorer</translation>
    </message>
    <message>
        <source>Internal Memory</source>
        <translation>Internal Memory</translation>
    </message>
    <message>
        <source>SD Card</source>
        <translation>SD Card</translation>
    </message>
</context>
<context>
    <name>FileManage</name>
    <message>
        <source>Warning:pasting File fail!!!</source>
        <translation>The file could not be pasted</translation>
    </message>
</context>
<context>
    <name>WifiSettings</name>
    <message>
        <source>Refrech</source>
        <translation>Refresh</translation>
    </message>
</context>
</TS>
